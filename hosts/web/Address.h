#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace web {

// The page's address, as the page reads it: ?lang=CODE, ?experiment with its settings, ?clock=virtual and ?test.

// The value of a parameter, or none when the address does not name it; a value longer than any the program reads is
// cut, and refused where it is read.
std::optional<std::string> addressParameter(std::string_view name);
// Whether the address names a parameter, with or without a value.
bool addressHas(std::string_view name);
// Whether the page asks for a clock that stands still until a test advances it.
bool pageWantsVirtualClock();
// Whether the page is opened for tests and benchmarks, which read what the shipped page does not keep.
bool pageForTests();

} // namespace web
