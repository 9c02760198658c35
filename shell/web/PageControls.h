#pragma once

#include "Elements.h"

namespace shell {
class Project;
}

namespace web {

// The page's side of the elements beyond labels, shapes, pictures and buttons: drawing areas, sliders and
// drop-down lists, and labels whose text changes. PageWindow hands them over; page-controls.js shows them.
void addCanvas(const void* form, const rt::Canvas& canvas);
void addControl(const void* form, const rt::Control& control);
void controlChanged(const rt::Control& control);
void canvasChanged(const rt::Canvas& canvas);
void labelTextChanged(const rt::Label& label);

// Opens the experiment's window when the page's address asks for it (?experiment&amount=N&density=D&seed=S), with a
// line in the page for a value it cannot use; returns false when the address does not ask for it.
bool openExperimentIfAsked(shell::Project& project);

} // namespace web
