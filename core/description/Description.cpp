/*
 * Derives what a screen reader is told of a form from its visuals, read in painting order.
 * countScene adds up nuclei, split nuclei and visible neutrons from plain shapes, and takes a
 * canvas's own numbers from its Tally callback. statusText turns those counts into translated
 * singular or plural phrases, unless a visible photograph replaces the whole status. covered,
 * accessibleName and accessibleDescription depend on the same photograph search. readingOrder
 * lists the labels first, then the buttons.
 */
#include "core/description/Description.h"

#include "core/text/Text.h"

#include <algorithm>

namespace description {

namespace {

// TRANSLATORS: What a screen reader calls the photograph.
constexpr std::string_view PhotographName = N_("Foto einer Kernexplosion");
constexpr std::string_view PhotographDescription = N_("Ein Feuerball steigt über einer Staubwolke auf.");
// TRANSLATORS: What a screen reader says of the window while the photograph covers it.
constexpr std::string_view PhotographStatus = N_("Zu sehen ist ein Foto einer Kernexplosion.");

// Edges are inclusive, so an inner box touching the border still counts. Example: outer Left 0
// Width 10 and inner Left 5 Width 5 give 10 <= 10, so it is contained.
bool contains(const runtime::Box& outer, const runtime::Box& inner)
{
    return outer.Left <= inner.Left && outer.Top <= inner.Top && inner.Left + inner.Width <= outer.Left + outer.Width
        && inner.Top + inner.Height <= outer.Top + outer.Height;
}

// Only the first visible photograph in painting order counts; a hidden one is treated as absent by
// statusText and covered.
const runtime::Visual* shownPhotograph(const runtime::Form& form)
{
    for (const runtime::Visual* visual : form.paintingOrder()) {
        if (visual->depicts == runtime::Depicts::Photograph && visual->Visible)
            return visual;
    }
    return nullptr;
}

} // namespace

SceneCount countScene(const runtime::Form& form)
{
    SceneCount count;
    for (const runtime::Visual* visual : form.paintingOrder()) {
        // A canvas is handled before the switch and skips it, so its own depicts value is never
        // counted; a canvas without Tally adds nothing.
        if (visual->kind() == runtime::Kind::Canvas) {
            const auto& canvas = static_cast<const runtime::Canvas&>(*visual);
            if (canvas.Tally) {
                const runtime::SceneTally tally = canvas.Tally();
                count.nuclei += tally.nuclei;
                count.split += tally.split;
                count.neutrons += tally.neutrons;
                // Each non-empty sentence gets a leading space and a closing full stop, so it can
                // follow the status's own full stop directly.
                if (!tally.sentence.empty())
                    count.sentences += " " + tally.sentence + ".";
            }
            continue;
        }
        switch (visual->depicts) {
        // Nuclei count whether visible or not, unlike neutrons.
        case runtime::Depicts::Nucleus:
            ++count.nuclei;
            if (static_cast<const runtime::Shape&>(*visual).split)
                ++count.split;
            break;
        case runtime::Depicts::Neutron:
            if (visual->Visible)
                ++count.neutrons;
            break;
        case runtime::Depicts::Nothing:
        case runtime::Depicts::Headline:
        case runtime::Depicts::Photograph:
            break;
        }
    }
    return count;
}

std::string statusText(const runtime::Form& form)
{
    // With the photograph shown, no counting happens at all.
    if (shownPhotograph(form))
        return std::string(text::tr(PhotographStatus));
    const SceneCount count = countScene(form);
    const auto number = [](int n) { return std::to_string(n); };
    // The plural form is chosen by the total of nuclei, not by the split count. Example: split 2,
    // nuclei 10, neutrons 3 gives "2 von 10 Kernen gespalten, 3 Neutronen unterwegs."
    const auto nuclei = static_cast<unsigned long>(count.nuclei);
    const auto neutrons = static_cast<unsigned long>(count.neutrons);
    // A comment for translators reaches the catalogue only from the line directly above the text.
    // TRANSLATORS: What a screen reader says of the window, the first part: how many of its nuclei are split.
    const std::string_view split = text::trn("%1 von %2 Kern gespalten", "%1 von %2 Kernen gespalten", nuclei);
    std::string status = text::format(split, {number(count.split), number(count.nuclei)});
    // The neutron phrase and its comma appear only while at least one neutron is visible.
    if (neutrons > 0) {
        // TRANSLATORS: The second part, after a comma, while neutrons fly.
        const std::string_view flying = text::trn("%1 Neutron unterwegs", "%1 Neutronen unterwegs", neutrons);
        status += ", " + text::format(flying, {number(count.neutrons)});
    }
    // The canvas sentences each already start with a space and end with a full stop.
    return status + "." + count.sentences;
}

bool isHeadline(const runtime::Visual& visual)
{
    return visual.depicts == runtime::Depicts::Headline;
}

std::string accessibleName(const runtime::Visual& visual)
{
    // Labels use their caption, canvases their own name and the photograph its translated name;
    // any other visual gets an empty string.
    if (visual.kind() == runtime::Kind::Label)
        return static_cast<const runtime::Label&>(visual).Caption;
    if (visual.kind() == runtime::Kind::Canvas)
        return static_cast<const runtime::Canvas&>(visual).AccessibleName;
    return std::string(visual.depicts == runtime::Depicts::Photograph ? text::tr(PhotographName) : "");
}

std::string accessibleDescription(const runtime::Visual& visual)
{
    return std::string(visual.depicts == runtime::Depicts::Photograph ? text::tr(PhotographDescription) : "");
}

bool covered(const runtime::Form& form, const runtime::Visual& visual)
{
    const runtime::Visual* photograph = shownPhotograph(form);
    // With no photograph shown nothing is covered, and the photograph never covers itself.
    if (!photograph || photograph == &visual)
        return false;
    const auto& order = form.paintingOrder();
    const auto below = std::find(order.begin(), order.end(), &visual);
    const auto above = std::find(order.begin(), order.end(), photograph);
    // A visual counts as covered only when it is painted before the photograph and lies wholly
    // inside its box. A visual missing from the painting order yields end(), which never compares
    // below the photograph.
    return below < above && contains(photograph->box(), visual.box());
}

std::vector<const runtime::Element*> readingOrder(const runtime::Form& form)
{
    std::vector<const runtime::Element*> order;
    // Only labels are taken from the elements, in their listed order; buttons come from their own
    // list.
    for (const auto& element : form.elements()) {
        if (element->kind() == runtime::Kind::Label)
            order.push_back(element.get());
    }
    std::vector<const runtime::CommandButton*> buttons(form.buttons().begin(), form.buttons().end());
    // stable_sort keeps the listed order of buttons that share the same Left.
    std::stable_sort(
        buttons.begin(), buttons.end(),
        [](const runtime::CommandButton* a, const runtime::CommandButton* b) { return a->box.Left < b->box.Left; });
    order.insert(order.end(), buttons.begin(), buttons.end());
    return order;
}

} // namespace description
