#pragma once

#include "Form.h"

namespace web {

// A scene window drawn in the page: a frame with a title bar and a close box around the client area, which holds
// the form's labels, shapes and image as elements of the page, in stacking order, and real buttons above them.
// The page applies the changes at its next animation frame, so a handler's writes show together.
class PageWindow final : public rt::FormHost {
public:
    explicit PageWindow(rt::Form& form);
    PageWindow(const PageWindow&) = delete;
    PageWindow& operator=(const PageWindow&) = delete;
    ~PageWindow() override = default;

    void showWindow() override;
    void hideWindow() override;
    void elementChanged(const rt::Element& element) override;
    void focusChanged() override;
    rt::Box outerBox() const override;

private:
    rt::Form& m_form;
};

// Tells the page that the program has ended, so it shows its end page.
void showEndPage();
// Shows whether the clock is paused and how much it is slowed down.
void showPace(bool paused, int slowdown);
// Speaks the language the page's address asks for with ?lang=CODE, and tells the page which it speaks; for a code
// there is not, German, with a note on the page saying so.
void chooseLanguage();
// Whether the page asks for a clock that stands still until a test advances it.
bool pageWantsVirtualClock();

} // namespace web
