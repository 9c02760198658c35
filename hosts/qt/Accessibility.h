#pragma once

namespace runtime {
class Element;
}

namespace qt {

class FormWindow;

// Lets Qt describe the scene windows to assistive technology such as a screen reader: each window with its
// caption, its labels, buttons, status text and photograph. Qt creates these descriptions only when an assistive
// technology asks for them, so a program without one spends nothing on them.
void installAccessibility();

// Tells the window's description of a change of one of its elements; nothing happens while no assistive technology
// listens.
void accessibleElementChanged(FormWindow& window, const runtime::Element& element);

} // namespace qt
