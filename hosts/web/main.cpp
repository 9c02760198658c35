// The browser edition: the program's windows drawn in the page, on the page's clock. The page calls the functions
// below for what the user does, naming windows and buttons by the handles it was given; the run time answers
// through PageWindow.

#include "core/classroom/Controls.h"
#include "core/classroom/WindowKeys.h"
#include "core/runtime/Program.h"
#include "core/text/Text.h"
#include "hosts/web/Address.h"
#include "hosts/web/BrowserClock.h"
#include "hosts/web/Names.h"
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
EM_JS(void, pageShowHelp, (), { Help.show(); });
EM_JS(void, pageSetHelp, (const char* title, const char* close), {
    Help.setTexts(UTF8ToString(title), UTF8ToString(close));
});
EM_JS(void, pageAddHelpLine, (const char* keys, const char* meaning), {
    Help.addLine(UTF8ToString(keys), UTF8ToString(meaning));
});
EM_JS(void, pageShowBadge, (const char* text), { Page.showBadge(UTF8ToString(text)); });
EM_JS(void, pageMenuBegin, (const char* name), { Menu.begin(UTF8ToString(name)); });
EM_JS(void, pageMenuItem, (int index, int kind, const char* text, const char* key, bool enabled, bool checkable,
                           bool checked), {
    Menu.item(index, kind, UTF8ToString(text), UTF8ToString(key), enabled, checkable, checked);
});
EM_JS(void, pageMenuOpen, (double x, double y), { Menu.show(x, y); });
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
    void openWindow(std::string_view window) override;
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

void PageHost::openWindow(std::string_view window)
{
    edition->project.open(window);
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

std::optional<classroom::Key> controlKey(std::string_view key)
{
    const auto found = std::find_if(Keys.begin(), Keys.end(), [key](const auto& entry) { return entry.first == key; });
    return found == Keys.end() ? std::nullopt : std::optional(found->second);
}

// What a key of the page means to a window.
classroom::WindowKey windowKey(std::string_view key, bool shift)
{
    if (key == "Tab")
        return shift ? classroom::WindowKey::Previous : classroom::WindowKey::Next;
    if (key == " " || key == "Enter")
        return classroom::WindowKey::Press;
    if (key == "ArrowUp")
        return classroom::WindowKey::Up;
    if (key == "ArrowDown")
        return classroom::WindowKey::Down;
    return classroom::WindowKey::Other;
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

// A key going down on a form's window, by the page's name of it: true when the window takes it. On a control of the
// page's own, such as the close box, Space and Enter are that control's.
EMSCRIPTEN_KEEPALIVE bool kr_keyDown(int form, const char* key, bool shift, bool repeated, bool onPageControl)
{
    web::PageWindow* window = web::windowOf(form);
    const classroom::WindowKey meaning = windowKey(key, shift);
    if (!window || (onPageControl && meaning == classroom::WindowKey::Press))
        return false;
    const runtime::Control* focus = web::formOf(form)->focus();
    const auto teacher = [control = controlKey(key), focus](bool held) {
        return control && edition->controls.key(*control, held, focus);
    };
    return window->keys().pressed(key, repeated, meaning, teacher);
}

// A key coming up on a form's window: true when the window swallows it.
EMSCRIPTEN_KEEPALIVE bool kr_keyUp(int form, const char* key, bool repeated, bool onPageControl)
{
    web::PageWindow* window = web::windowOf(form);
    return window && window->keys().released(key, repeated, windowKey(key, false)) && !onPageControl;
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
    web::sendNames();
    web::chooseLanguage();
    web::sendPageTexts();
    sendHelp();
    edition = std::make_unique<Edition>();
    edition->program.setEndHandler(web::showEndPage);
    edition->clock.clock().setPaceChanged([] { pageShowBadge(edition->controls.badge().c_str()); });
    if (!web::openWindowIfAsked(edition->project))
        edition->project.start();
}
