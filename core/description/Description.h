#pragma once

#include "core/runtime/Form.h"

#include <string>
#include <vector>

namespace description {

// What a window shows, counted from what its scene says its shapes are: every nucleus, the split ones among them,
// and the neutrons under way, that is, visible.
struct SceneCount {
    int nuclei = 0;
    int split = 0;
    int neutrons = 0;
    // What the scenes say of themselves beyond the counts, each sentence after the other.
    std::string sentences;
};

SceneCount countScene(const runtime::Form& form);

// The window's scene in one short German sentence: "2 von 10 Kernen gespalten, 3 Neutronen unterwegs.", or, while
// the photograph covers the window, what is seen then.
std::string statusText(const runtime::Form& form);

// Whether the label is its window's headline, which a reader offers as a heading.
bool isHeadline(const runtime::Visual& visual);

// What a screen reader calls a label or a picture: a label by its text, the photograph by what it is.
std::string accessibleName(const runtime::Visual& visual);
// The longer text a reader may offer on request: for the photograph, what it shows.
std::string accessibleDescription(const runtime::Visual& visual);

// Whether a visible photograph lies over the whole of the visual, so that a reader must not tell of it.
bool covered(const runtime::Form& form, const runtime::Visual& visual);

// The window's labels and buttons in the order a reader meets them: the labels as the scene lists them, its
// headline first, then the buttons from left to right as they stand on screen.
std::vector<const runtime::Element*> readingOrder(const runtime::Form& form);

} // namespace description
