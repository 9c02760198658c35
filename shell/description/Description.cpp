#include "Description.h"

#include "Form2Layout.h"
#include "Nuclei.h"

namespace shell {

namespace {

constexpr const char* PhotographName = "Foto einer Kernexplosion";

} // namespace

SceneCount countScene(const rt::Form& form)
{
    SceneCount count;
    for (const auto& element : form.elements()) {
        if (element->kind() == rt::Kind::Canvas) {
            const auto& canvas = static_cast<const rt::Canvas&>(*element);
            if (canvas.Tally) {
                const rt::SceneTally tally = canvas.Tally();
                count.nuclei += tally.nuclei;
                count.split += tally.split;
                count.neutrons += tally.neutrons;
            }
        }
        if (element->kind() != rt::Kind::Shape)
            continue;
        const auto& shape = static_cast<const rt::Shape&>(*element);
        const rt::Colour fill = shape.FillColor;
        if (fill == scenes::IntactNucleus || fill == scenes::SplitNucleus) {
            ++count.nuclei;
            if (fill == scenes::SplitNucleus)
                ++count.split;
        } else if (shape.Visible) {
            ++count.neutrons;
        }
    }
    return count;
}

std::string statusText(const rt::Form& form)
{
    const SceneCount count = countScene(form);
    std::string text = std::to_string(count.split) + " von " + std::to_string(count.nuclei) + " Kernen gespalten";
    if (count.neutrons > 0)
        text
            += ", " + std::to_string(count.neutrons) + (count.neutrons == 1 ? " Neutron" : " Neutronen") + " unterwegs";
    return text + ".";
}

std::string accessibleName(const rt::Visual& visual)
{
    switch (visual.kind()) {
    case rt::Kind::Label:
        return static_cast<const rt::Label&>(visual).Caption;
    case rt::Kind::Image:
        if (static_cast<const rt::Image&>(visual).Picture == scenes::ExplosionPicture)
            return PhotographName;
        return {};
    case rt::Kind::Canvas:
        return static_cast<const rt::Canvas&>(visual).AccessibleName;
    case rt::Kind::Shape:
    case rt::Kind::CommandButton:
    case rt::Kind::Timer:
    case rt::Kind::Slider:
    case rt::Kind::Choice:
        break;
    }
    return {};
}

} // namespace shell
