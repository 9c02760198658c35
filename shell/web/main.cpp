// The browser edition: the program's windows drawn in the page, on the page's clock. The page calls the functions
// below for what the user does; the run time answers through PageWindow.

#include "BrowserClock.h"
#include "PageWindow.h"
#include "Program.h"
#include "Project.h"
#include "Text.h"

#include <emscripten/emscripten.h>

#include <memory>

namespace {

struct Edition {
    web::BrowserClock clock{web::pageWantsVirtualClock() ? web::BrowserClock::Time::Virtual
                                                         : web::BrowserClock::Time::Real};
    rt::Program program{clock.clock(), [](rt::Form& form) { return std::make_unique<web::PageWindow>(form); }};
    shell::Project project{program};
};

// The program runs on after main returns, as long as the page is open.
std::unique_ptr<Edition> edition;

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void kr_press(rt::CommandButton* button)
{
    button->press();
}

EMSCRIPTEN_KEEPALIVE void kr_focus(rt::CommandButton* button)
{
    button->form().setFocus(*button);
}

EMSCRIPTEN_KEEPALIVE void kr_tab(rt::Form* form, bool backwards)
{
    form->tab(backwards);
}

EMSCRIPTEN_KEEPALIVE void kr_pressFocused(rt::Form* form)
{
    form->pressFocused();
}

// A click of the mouse at a point of the client area, in CSS pixels.
EMSCRIPTEN_KEEPALIVE void kr_clickAt(rt::Form* form, double x, double y)
{
    form->clickAt(static_cast<float>(x * rt::TwipsPerPixel), static_cast<float>(y * rt::TwipsPerPixel));
}

EMSCRIPTEN_KEEPALIVE void kr_close(rt::Form* form)
{
    if (!form->program().ended())
        form->closedByUser();
}

// The classroom keys: pause, a single step while paused, and slow motion, all the clock's own business.
EMSCRIPTEN_KEEPALIVE void kr_togglePause()
{
    rt::Clock& clock = edition->clock.clock();
    clock.setPaused(!clock.paused());
}

EMSCRIPTEN_KEEPALIVE void kr_step()
{
    edition->clock.clock().step();
}

EMSCRIPTEN_KEEPALIVE void kr_slowDown()
{
    edition->clock.clock().slowDown();
}

EMSCRIPTEN_KEEPALIVE void kr_speedUp()
{
    edition->clock.clock().speedUp();
}

// Tests move a virtual clock on by hand; the real one moves by itself.
EMSCRIPTEN_KEEPALIVE void kr_advance(double ms)
{
    if (edition && edition->clock.isVirtual())
        edition->clock.clock().advanceBy(static_cast<rt::Clock::Ms>(ms));
}

} // extern "C"

int main()
{
    web::chooseLanguage();
    edition = std::make_unique<Edition>();
    edition->program.setEndHandler(web::showEndPage);
    rt::Clock& clock = edition->clock.clock();
    clock.setPaceChanged([&clock] { web::showPace(clock.paused(), clock.slowdown()); });
    edition->project.start();
}
