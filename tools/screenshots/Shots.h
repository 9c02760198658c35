#pragma once

#include "Clock.h"
#include "Form.h"

#include <QImage>
#include <QString>

#include <functional>

namespace shell {
class WindowedProgram;
}

namespace screenshots {

// Plays the program on its virtual clock through the moments the README shows, six pictures of both windows,
// and calls take with the window and the picture's file name at each: the idle window, then moments after its
// Start; Weiter leads from the first window's pictures to the second's.
void playShots(rt::Clock& clock, shell::WindowedProgram& windowed,
               const std::function<void(const rt::Form& form, const char* name, rt::Clock::Ms afterStart)>& take);

// A picture of the form's window as it shows now; throws when the form has no window.
QImage picture(const rt::Form& form);
// Saves a picture of the form's window as folder/name and returns its path; throws when it cannot.
QString savePicture(const rt::Form& form, const QString& folder, const char* name);

// The afterStart of a picture taken before Start.
constexpr rt::Clock::Ms Idle = -1;

} // namespace screenshots
