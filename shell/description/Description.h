#pragma once

#include "Form.h"

#include <string>

namespace shell {

// What a window shows, counted from its elements: a nucleus is a shape in the red of an intact or the green of a
// split nucleus, every other shape is a neutron, under way while it is visible.
struct SceneCount {
    int nuclei = 0;
    int split = 0;
    int neutrons = 0;
};

SceneCount countScene(const rt::Form& form);

// The window's scene in one short German sentence: "2 von 10 Kernen gespalten, 3 Neutronen unterwegs."
std::string statusText(const rt::Form& form);

// What a screen reader calls a label or a picture: a label by its text, the photograph by what it shows.
std::string accessibleName(const rt::Visual& visual);

} // namespace shell
