#pragma once

#include <QString>

namespace video {

// The system's error message for an errno value, in the chosen language, for the errors a video or its pictures can
// meet; any other number is named as such.
QString systemError(int number);
// The same for errno as it stands.
QString systemError();

} // namespace video
