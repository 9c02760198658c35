#pragma once

#include "core/classroom/WindowKeys.h"
#include "core/description/StatusAnnouncer.h"
#include "core/runtime/Form.h"

#include <string>
#include <string_view>
#include <unordered_map>

namespace web {

// A scene window drawn in the page: a frame with a title bar and a close box around the client area, which holds
// the form's labels, shapes and image as elements of the page and real buttons above them. The elements come in the
// order a screen reader meets them and are stacked as the form paints them; the status is told as the desktop tells
// it. The page applies the changes at its next animation frame, so a handler's writes show together.
class PageWindow final : public runtime::FormHost {
public:
    explicit PageWindow(runtime::Form& form);
    PageWindow(const PageWindow&) = delete;
    PageWindow& operator=(const PageWindow&) = delete;
    ~PageWindow() override;

    void showWindow() override;
    void hideWindow() override;
    void elementChanged(const runtime::Element& element) override;
    void focusChanged() override;
    runtime::Box outerBox() const override;
    // The page cannot ask where to save: each file is downloaded under the name offered with its ending.
    void save(const runtime::SaveRequest& request) override;
    // The page's keys as the window takes them, by the page's names of them.
    classroom::WindowKeys<std::string>& keys() { return m_keys; }

private:
    int handle(const runtime::Element& element) const;
    void sendVisual(const runtime::Visual& visual) const;
    void sendButton(const runtime::CommandButton& button) const;

    runtime::Form& m_form;
    int m_handle;
    std::unordered_map<const runtime::Element*, int> m_handles;
    description::StatusAnnouncer m_announcer;
    classroom::WindowKeys<std::string> m_keys;
};

// The window or button the page names by a handle, or none for a handle never given out or gone.
runtime::Form* formOf(int handle);
PageWindow* windowOf(int handle);
runtime::CommandButton* buttonOf(int handle);
runtime::Element* elementOf(int handle);

// Gives the page the words it shows around the windows, before the first window is made.
void sendPageTexts();
// Speaks the language the page's address asks for with ?lang=CODE, and tells the page which it speaks; for a code
// there is not, German, with a note on the page saying so.
void chooseLanguage();
// Tells the page that the program has ended, so it shows its end page.
void showEndPage();

} // namespace web
