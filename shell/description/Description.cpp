/*
 * Describes a window for screen readers from its visuals. countScene tallies nuclei, split nuclei
 * and flying neutrons, and statusText turns the tally into a sentence. The helpers for names,
 * covering and reading order tell an accessibility layer what each element is called, whether it
 * is hidden and in what order to read it. While a photograph is visible, it takes over the status
 * and hides the elements painted beneath it.
 */
#include "Description.h"

#include "Nuclei.h"
#include "Text.h"

#include <algorithm>

namespace shell {

namespace {

// TRANSLATORS: What a screen reader calls the photograph.
constexpr std::string_view PhotographName = N_("Foto einer Kernexplosion");
constexpr std::string_view PhotographDescription = N_("Ein Feuerball steigt über einer Staubwolke auf.");
// TRANSLATORS: What a screen reader says of the window while the photograph covers it.
constexpr std::string_view PhotographStatus = N_("Zu sehen ist ein Foto einer Kernexplosion.");

// The edges count as inside. A box at (10,10) sized 90×40 fits a box at (0,0) sized 100×50, since
// 10 + 90 = 100 does not pass 100.
bool contains(const rt::Box& outer, const rt::Box& inner)
{
    return outer.Left <= inner.Left && outer.Top <= inner.Top && inner.Left + inner.Width <= outer.Left + outer.Width
        && inner.Top + inner.Height <= outer.Top + outer.Height;
}

const rt::Visual* shownPhotograph(const rt::Form& form)
{
    for (const rt::Visual* visual : form.paintingOrder()) {
        if (visual->depicts == rt::Depicts::Photograph && visual->Visible)
            return visual;
    }
    return nullptr;
}

} // namespace

SceneCount countScene(const rt::Form& form)
{
    SceneCount count;
    for (const rt::Visual* visual : form.paintingOrder()) {
        // A canvas draws its scene itself, so it reports its own tally. A canvas without one adds
        // nothing, and in neither case is it counted as a shape.
        if (visual->kind() == rt::Kind::Canvas) {
            const auto& canvas = static_cast<const rt::Canvas&>(*visual);
            if (canvas.Tally) {
                const rt::SceneTally tally = canvas.Tally();
                count.nuclei += tally.nuclei;
                count.split += tally.split;
                count.neutrons += tally.neutrons;
            }
            continue;
        }
        switch (visual->depicts) {
        // Every nucleus counts whether it is visible or not; a neutron counts only while it is
        // visible.
        case rt::Depicts::Nucleus:
            ++count.nuclei;
            // The scene tells a split nucleus by its colour.
            if (static_cast<const rt::Shape&>(*visual).FillColor == scenes::SplitNucleus)
                ++count.split;
            break;
        case rt::Depicts::Neutron:
            if (visual->Visible)
                ++count.neutrons;
            break;
        case rt::Depicts::Nothing:
        case rt::Depicts::Headline:
        case rt::Depicts::Photograph:
            break;
        }
    }
    return count;
}

std::string statusText(const rt::Form& form)
{
    if (shownPhotograph(form))
        return std::string(text::tr(PhotographStatus));
    const SceneCount count = countScene(form);
    const auto number = [](int n) { return std::to_string(n); };
    // trn chooses between singular and plural by these counts.
    const auto nuclei = static_cast<unsigned long>(count.nuclei);
    const auto neutrons = static_cast<unsigned long>(count.neutrons);
    // A comment for translators reaches the catalogue only from the line directly above the text.
    // TRANSLATORS: What a screen reader says of the window, the first part: how many of its nuclei are split.
    const std::string_view split = text::trn("%1 von %2 Kern gespalten", "%1 von %2 Kernen gespalten", nuclei);
    // For 2 split of 10 nuclei and 3 neutrons, this gives "2 von 10 Kernen gespalten", then ", 3
    // Neutronen unterwegs", then the full stop. With no neutrons, the second part is left out.
    std::string status = text::format(split, {number(count.split), number(count.nuclei)});
    if (neutrons > 0) {
        // TRANSLATORS: The second part, after a comma, while neutrons fly.
        const std::string_view flying = text::trn("%1 Neutron unterwegs", "%1 Neutronen unterwegs", neutrons);
        status += ", " + text::format(flying, {number(count.neutrons)});
    }
    return status + ".";
}

bool isHeadline(const rt::Visual& visual)
{
    return visual.depicts == rt::Depicts::Headline;
}

std::string accessibleName(const rt::Visual& visual)
{
    if (visual.kind() == rt::Kind::Label)
        return static_cast<const rt::Label&>(visual).Caption;
    if (visual.kind() == rt::Kind::Canvas)
        return static_cast<const rt::Canvas&>(visual).AccessibleName;
    return std::string(visual.depicts == rt::Depicts::Photograph ? text::tr(PhotographName) : "");
}

std::string accessibleDescription(const rt::Visual& visual)
{
    return std::string(visual.depicts == rt::Depicts::Photograph ? text::tr(PhotographDescription) : "");
}

// A visual counts as covered only when the shown photograph is painted after it and its box lies
// wholly inside the photograph's box. The photograph itself is never covered.
bool covered(const rt::Form& form, const rt::Visual& visual)
{
    const rt::Visual* photograph = shownPhotograph(form);
    if (!photograph || photograph == &visual)
        return false;
    const auto& order = form.paintingOrder();
    const auto below = std::find(order.begin(), order.end(), &visual);
    const auto above = std::find(order.begin(), order.end(), photograph);
    // A visual missing from the painting order gives end(), which never comes before the
    // photograph's position, so that visual is not covered.
    return below < above && contains(photograph->box(), visual.box());
}

std::vector<const rt::Element*> readingOrder(const rt::Form& form)
{
    // Labels come first, in the form's element order, and then the buttons from left to right. The
    // stable sort keeps buttons with the same left edge in the order the form lists them.
    std::vector<const rt::Element*> order;
    for (const auto& element : form.elements()) {
        if (element->kind() == rt::Kind::Label)
            order.push_back(element.get());
    }
    std::vector<const rt::CommandButton*> buttons(form.buttons().begin(), form.buttons().end());
    std::stable_sort(buttons.begin(), buttons.end(),
                     [](const rt::CommandButton* a, const rt::CommandButton* b) { return a->box.Left < b->box.Left; });
    order.insert(order.end(), buttons.begin(), buttons.end());
    return order;
}

} // namespace shell
