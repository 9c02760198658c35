#include "hosts/web/Address.h"

#include <emscripten/emscripten.h>

#include <array>

namespace web {

namespace {

// The page's side, in page/common.js.
// clang-format off
EM_JS(bool, pageHas, (const char* name), { return Address.has(UTF8ToString(name)); });
EM_JS(bool, pageParameter, (const char* name, char* value, int size), {
    const text = Address.get(UTF8ToString(name));
    if (text === null)
        return false;
    stringToUTF8(text, value, size);
    return true;
});
// clang-format on

// The longest value of a parameter that is read, in bytes.
constexpr int ParameterSize = 64;

} // namespace

std::optional<std::string> addressParameter(std::string_view name)
{
    std::array<char, ParameterSize> value{};
    if (!pageParameter(std::string(name).c_str(), value.data(), ParameterSize))
        return std::nullopt;
    return std::string(value.data());
}

bool addressHas(std::string_view name)
{
    return pageHas(std::string(name).c_str());
}

bool pageWantsVirtualClock()
{
    return addressParameter("clock") == "virtual";
}

bool pageForTests()
{
    return addressHas("test");
}

} // namespace web
