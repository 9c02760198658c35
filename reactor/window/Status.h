#pragma once

#include "reactor/model/Status.h"

#include <string>

namespace reactor {

// The status line, translated: what k says of the chain reaction, then which way the power goes and, while it
// rises or falls steadily, in how many seconds it doubles or halves. The window, the screen reader and the log all
// show this line.
std::string statusText(const Status& status);

} // namespace reactor
