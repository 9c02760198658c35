// The browser edition: the program's windows drawn in the page, on the page's clock. The page calls the functions
// below for what the user does, naming windows and buttons by the handles it was given; the run time answers
// through PageWindow.

#include "core/classroom/Controls.h"
#include "core/runtime/Program.h"
#include "core/text/Text.h"
#include "experiment/window/Window.h"
#include "hosts/web/BrowserClock.h"
#include "hosts/web/PageControls.h"
#include "hosts/web/PageWindow.h"
#include "lesson/Project.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// clang-format off
EM_JS(bool, pageFullScreen, (), { return Page.fullScreen(); });
EM_JS(void, pageSetFullScreen, (bool fullScreen), { Page.setFullScreen(fullScreen); });
EM_JS(void, pageShowHelp, (), { Page.showHelp(); });
EM_JS(void, pageSetHelp, (const char* title, const char* close), {
    Page.setHelp(UTF8ToString(title), UTF8ToString(close));
});
EM_JS(void, pageAddHelpLine, (const char* keys, const char* meaning), {
    Page.addHelpLine(UTF8ToString(keys), UTF8ToString(meaning));
});
EM_JS(void, pageShowBadge, (const char* text), { Page.showBadge(UTF8ToString(text)); });
EM_JS(void, pageMenuBegin, (const char* name), { Page.menuBegin(UTF8ToString(name)); });
EM_JS(void, pageMenuItem, (int index, int kind, const char* text, const char* key, bool enabled, bool checkable,
                           bool checked), {
    Page.menuItem(index, kind, UTF8ToString(text), UTF8ToString(key), enabled, checkable, checked);
});
EM_JS(void, pageMenuOpen, (double x, double y), { Page.menuOpen(x, y); });
// clang-format on

// A German text of the catalogue in the chosen language, as the page's bindings take it.
std::string translated(std::string_view german)
{
    return std::string(text::tr(german));
}

// What only the page can do for the teacher's controls.
class PageHost final : public classroom::Host {
public:
    bool fullScreen() const override { return pageFullScreen(); }
    void setFullScreen(bool fullScreen) override { pageSetFullScreen(fullScreen); }
    void showHelp() override { pageShowHelp(); }
    void openExtra(classroom::Extra extra) override;
};

struct Edition {
    web::BrowserClock clock{web::pageWantsVirtualClock() ? web::BrowserClock::Time::Virtual
                                                         : web::BrowserClock::Time::Real};
    runtime::Program program{clock.clock(),
                             [](runtime::Form& form) { return std::make_unique<web::PageWindow>(form); }};
    lesson::Project project{program};
    PageHost host;
    classroom::Controls controls{clock.clock(), host};
    // The menu as it was last opened, so that a choice acts on the entry the user saw.
    std::vector<classroom::MenuItem> menu;
};

// The program runs on after main returns, as long as the page is open.
std::unique_ptr<Edition> edition;

void PageHost::openExtra(classroom::Extra extra)
{
    edition->project.extra(extra).Show();
}

// The page's names of the keys of the teacher's controls (KeyboardEvent.key).
constexpr std::array<std::pair<std::string_view, classroom::Key>, 13> Keys{{
    {"p", classroom::Key::P},
    {"P", classroom::Key::P},
    {"Pause", classroom::Key::Pause},
    {"ArrowRight", classroom::Key::Right},
    {"-", classroom::Key::Minus},
    {"+", classroom::Key::Plus},
    {"F11", classroom::Key::F11},
    {"Escape", classroom::Key::Escape},
    {"F1", classroom::Key::F1},
    {"e", classroom::Key::E},
    {"E", classroom::Key::E},
    {"r", classroom::Key::R},
    {"R", classroom::Key::R},
}};

// The page's names of the arrows a window may take for itself.
constexpr std::array<std::pair<std::string_view, runtime::Arrow>, 2> Arrows{{
    {"ArrowUp", runtime::Arrow::Up},
    {"ArrowDown", runtime::Arrow::Down},
}};

std::optional<classroom::Key> controlKey(std::string_view key)
{
    const auto found = std::find_if(Keys.begin(), Keys.end(), [key](const auto& entry) { return entry.first == key; });
    return found == Keys.end() ? std::nullopt : std::optional(found->second);
}

void sendHelp()
{
    pageSetHelp(translated(classroom::HelpTitle).c_str(), translated(classroom::HelpClose).c_str());
    for (const classroom::Control& control : classroom::Table)
        pageAddHelpLine(translated(control.helpKeys).c_str(), translated(control.helpMeaning).c_str());
}

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void kr_press(int button)
{
    if (runtime::CommandButton* found = web::buttonOf(button))
        found->press();
}

EMSCRIPTEN_KEEPALIVE void kr_focus(int button)
{
    if (runtime::CommandButton* found = web::buttonOf(button))
        found->form().setFocus(*found);
}

EMSCRIPTEN_KEEPALIVE void kr_tab(int form, bool backwards)
{
    if (runtime::Form* found = web::formOf(form))
        found->tab(backwards);
}

EMSCRIPTEN_KEEPALIVE void kr_pressFocused(int form)
{
    if (runtime::Form* found = web::formOf(form))
        found->pressFocused();
}

// A press of the mouse or a touch at a point of the client area, in CSS pixels, released after heldMs.
EMSCRIPTEN_KEEPALIVE void kr_clickAt(int form, double x, double y, bool touch, double heldMs)
{
    runtime::Form* found = web::formOf(form);
    if (found && runtime::isClick(touch, heldMs))
        found->clickAt(static_cast<float>(x * runtime::TwipsPerPixel), static_cast<float>(y * runtime::TwipsPerPixel));
}

EMSCRIPTEN_KEEPALIVE void kr_close(int form)
{
    runtime::Form* found = web::formOf(form);
    if (found && !found->program().ended())
        found->closedByUser();
}

// A key going down on a form's window, by the page's name of it: true when it is a held key's repeat.
EMSCRIPTEN_KEEPALIVE bool kr_keyDown(int form, const char* key, bool repeated)
{
    web::PageWindow* window = web::windowOf(form);
    return window && window->heldKeys().pressed(key, repeated);
}

EMSCRIPTEN_KEEPALIVE void kr_keyUp(int form, const char* key, bool repeated)
{
    if (web::PageWindow* window = web::windowOf(form))
        window->heldKeys().released(key, repeated);
}

// One of the teacher's keys, or an arrow the window takes for itself, by the page's name of it, on a form's window:
// true when the key was taken.
EMSCRIPTEN_KEEPALIVE bool kr_key(int form, const char* key, bool held)
{
    const auto control = controlKey(key);
    runtime::Form* found = web::formOf(form);
    if (control)
        return edition->controls.key(*control, held, found ? found->focus() : nullptr);
    const std::string_view name(key);
    const auto arrow
        = std::find_if(Arrows.begin(), Arrows.end(), [name](const auto& entry) { return entry.first == name; });
    return arrow != Arrows.end() && found && found->arrow(arrow->second);
}

// Opens the teacher's menu at a point of the page, in CSS pixels.
EMSCRIPTEN_KEEPALIVE void kr_openMenu(double x, double y)
{
    edition->menu = edition->controls.menu();
    pageMenuBegin(translated(classroom::MenuName).c_str());
    for (std::size_t index = 0; index < edition->menu.size(); ++index) {
        const classroom::MenuItem& item = edition->menu[index];
        pageMenuItem(static_cast<int>(index), static_cast<int>(item.kind), item.text.c_str(), item.key.c_str(),
                     item.enabled, item.checkable, item.checked);
    }
    pageMenuOpen(x, y);
}

EMSCRIPTEN_KEEPALIVE void kr_chooseMenu(int index)
{
    if (index >= 0 && static_cast<std::size_t>(index) < edition->menu.size())
        edition->controls.choose(edition->menu[static_cast<std::size_t>(index)]);
}

// Tests move a virtual clock on by hand; the real one moves by itself.
EMSCRIPTEN_KEEPALIVE void kr_advance(double ms)
{
    if (edition && edition->clock.isVirtual())
        edition->clock.clock().advanceBy(static_cast<runtime::Clock::Ms>(ms));
}

} // extern "C"

int main()
{
    web::chooseLanguage();
    web::sendPageTexts();
    sendHelp();
    edition = std::make_unique<Edition>();
    edition->program.setEndHandler(web::showEndPage);
    edition->clock.clock().setPaceChanged([] { pageShowBadge(edition->controls.badge().c_str()); });
    if (!web::openExtraIfAsked(edition->project))
        edition->project.start();
}
