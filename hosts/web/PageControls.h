#pragma once

#include "core/runtime/Elements.h"

#include <string>

namespace lesson {
class Project;
}

namespace web {

// The page's side of the elements beyond labels, shapes, pictures and buttons: drawing areas, sliders and
// drop-down lists, and labels whose text changes. PageWindow hands them over; page/canvases.js and page/controls.js
// show them. Elements are known to the page by the handles PageWindow gives them; layer stacks them as the window
// paints.
void addCanvas(int form, int handle, const runtime::Canvas& canvas, int layer);
void addControl(int form, int handle, const runtime::Control& control, int layer);
void controlChanged(int handle, const runtime::Control& control);
void canvasChanged(int handle);
// The label's caption, set at fontPx.
void labelTextChanged(int handle, const runtime::Label& label, int fontPx);
// Hands the page a file to download: text contents, or the PNG picture of the canvas of that handle, drawn offscreen.
void downloadText(const std::string& name, const std::string& contents);
void downloadPicture(const std::string& name, int canvas);

// Opens the experiment's or the reactor's window when the page's address asks for it (?experiment&amount=N&seed=S,
// ?reactor&rods=P&auto&moderator=none), with a line in the page for a value it cannot use; returns false when the
// address asks for neither.
bool openWindowIfAsked(lesson::Project& project);

} // namespace web
