#pragma once

namespace web {

// Tells the page the names of the numbers the program gives it, such as a menu line's kind or a text's alignment,
// once at start: the page looks the numbers up by these names and matches nothing by position itself.
void sendNames();

} // namespace web
