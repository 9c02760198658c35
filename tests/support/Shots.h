#pragma once

#include "core/runtime/Clock.h"
#include "core/runtime/Form.h"

#include <QImage>
#include <QString>

#include <functional>

namespace desktop {
class WindowedProgram;
}

namespace screenshots {

// Plays the program on its virtual clock through the moments the manual shows, six pictures of both windows,
// and calls take with the window and the picture's file name at each: the idle window, then moments after its
// Start; Weiter leads from the first window's pictures to the second's.
void playShots(
    runtime::Clock& clock, desktop::WindowedProgram& windowed,
    const std::function<void(const runtime::Form& form, const char* name, runtime::Clock::Ms afterStart)>& take);

// A picture of the form's window as it shows now; throws when the form has no window.
QImage picture(const runtime::Form& form);
// Saves a picture of the form's window as folder/name and returns its path; throws when it cannot.
QString savePicture(const runtime::Form& form, const QString& folder, const char* name);

// The afterStart of a picture taken before Start.
constexpr runtime::Clock::Ms Idle = -1;

} // namespace screenshots
