#include "hosts/web/Names.h"

#include "core/classroom/Controls.h"
#include "core/runtime/Drawing.h"

#include <emscripten/emscripten.h>

#include <string>
#include <string_view>

namespace web {

namespace {

// clang-format off
EM_JS(void, pageNames, (const char* table, const char* names), {
    Names.take(UTF8ToString(table), UTF8ToString(names).split('\n'));
});
// clang-format on

std::string_view nameOf(classroom::MenuItem::Kind kind)
{
    switch (kind) {
    case classroom::MenuItem::Kind::Entry:
        return "entry";
    case classroom::MenuItem::Kind::Section:
        return "section";
    case classroom::MenuItem::Kind::Separator:
        return "separator";
    }
    return {};
}

// As a canvas's textAlign names them.
std::string_view nameOf(runtime::Align align)
{
    switch (align) {
    case runtime::Align::Left:
        return "left";
    case runtime::Align::Centre:
        return "center";
    case runtime::Align::Right:
        return "right";
    }
    return {};
}

// The names of an enumeration's values from 0 to last, in the order of their numbers.
template <typename Enum>
void send(const char* table, Enum last)
{
    std::string names;
    for (int number = 0; number <= static_cast<int>(last); ++number) {
        if (number > 0)
            names += '\n';
        names += nameOf(static_cast<Enum>(number));
    }
    pageNames(table, names.c_str());
}

} // namespace

void sendNames()
{
    send("menu", classroom::MenuItem::Kind::Separator);
    send("align", runtime::Align::Right);
}

} // namespace web
