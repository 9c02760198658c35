#include "PageWindow.h"

#include "Pixels.h"
#include "Text.h"

#include <emscripten/emscripten.h>

#include <array>
#include <cstdint>
#include <string>

namespace web {

namespace {

// The frame the page draws around a client area, in CSS pixels.
constexpr int FrameBorderPx = 4;
constexpr int TitleBarPx = 26;

// The page's side of the host, in page.js; each binding only forwards its arguments. Elements and windows are
// known to the page by their addresses, which stay put for the whole run.
// clang-format off
EM_JS(void, pageCreateWindow, (const void* form, const char* name, const char* caption, int width, int height,
                               int border, int titleBar), {
    Page.createWindow(form, UTF8ToString(name), UTF8ToString(caption), width, height, border, titleBar);
});
EM_JS(void, pageAddShape, (const void* form, const void* shape, const char* name), {
    Page.addShape(form, shape, UTF8ToString(name));
});
EM_JS(void, pageAddLabel, (const void* form, const void* label, const char* name, const char* caption, int fontPx,
                           bool bold, std::uint32_t back, std::uint32_t fore), {
    Page.addLabel(form, label, UTF8ToString(name), UTF8ToString(caption), fontPx, bold, back, fore);
});
EM_JS(bool, pageTextFits, (const char* text, int fontPx, bool bold, int width, int height), {
    return Page.textFits(UTF8ToString(text), fontPx, bold, width, height);
});
EM_JS(void, pageAddImage, (const void* form, const void* image, const char* name, const char* picture), {
    Page.addImage(form, image, UTF8ToString(name), UTF8ToString(picture));
});
EM_JS(void, pageAddButton, (const void* form, const void* button, const char* name, int left, int top, int width,
                            int height, int fontPx), {
    Page.addButton(form, button, UTF8ToString(name), left, top, width, height, fontPx);
});
EM_JS(void, pageSetVisual, (const void* visual, int left, int top, int width, int height, bool visible,
                            std::uint32_t fill), {
    Page.setVisual(visual, left, top, width, height, visible, fill);
});
EM_JS(void, pageSetButton, (const void* button, const char* caption, bool enabled, bool visible), {
    Page.setButton(button, UTF8ToString(caption), enabled, visible);
});
EM_JS(void, pageShowWindow, (const void* form, bool shown), { Page.showWindow(form, shown); });
EM_JS(void, pageSetFocus, (const void* form, const void* button), { Page.setFocus(form, button); });
EM_JS(void, pageEnded, (), { Page.ended(); });
EM_JS(void, pageShowPace, (bool paused, int slowdown), { Page.showPace(paused, slowdown); });
EM_JS(bool, pageVirtualClock, (), { return Page.virtualClock(); });
EM_JS(bool, pageAskedLanguage, (char* code, int size), {
    const asked = Page.askedLanguage();
    if (asked !== null)
        stringToUTF8(asked, code, size);
    return asked !== null;
});
EM_JS(void, pageSpeaks, (const char* code, const char* note), { Page.speaks(UTF8ToString(code), UTF8ToString(note)); });
// clang-format on

void sendVisual(const rt::Visual& visual)
{
    const bool shape = visual.kind() == rt::Kind::Shape;
    const rt::PixelBox box = shape ? rt::circleBox(visual.box()) : rt::pixelBox(visual.box());
    const std::uint32_t fill = shape ? rt::toRgb(static_cast<const rt::Shape&>(visual).FillColor) : 0;
    pageSetVisual(&visual, box.left, box.top, box.width, box.height, visual.Visible, fill);
}

void sendButton(const rt::CommandButton& button)
{
    pageSetButton(&button, button.Caption.get().c_str(), button.Enabled, button.Visible);
}

} // namespace

PageWindow::PageWindow(rt::Form& form)
    : m_form(form)
{
    const void* window = &form;
    pageCreateWindow(window, form.name().c_str(), form.caption().c_str(), rt::pixels(form.clientWidth()),
                     rt::pixels(form.clientHeight()), FrameBorderPx, TitleBarPx);
    for (const rt::Visual* visual : form.paintingOrder()) {
        const std::string name = visual->qualifiedName();
        switch (visual->kind()) {
        case rt::Kind::Shape:
            pageAddShape(window, visual, name.c_str());
            break;
        case rt::Kind::Label: {
            const auto& label = static_cast<const rt::Label&>(*visual);
            const rt::PixelBox box = rt::pixelBox(label.box());
            const rt::Font& font = label.drawnFont([&](const rt::Font& each) {
                return pageTextFits(label.Caption.c_str(), rt::fontPixels(each), each.bold, box.width, box.height);
            });
            pageAddLabel(window, visual, name.c_str(), label.Caption.c_str(), rt::fontPixels(font), font.bold,
                         rt::toRgb(label.BackColor), rt::toRgb(label.ForeColor));
            break;
        }
        case rt::Kind::Image:
            pageAddImage(window, visual, name.c_str(), static_cast<const rt::Image&>(*visual).Picture.c_str());
            break;
        case rt::Kind::CommandButton:
        case rt::Kind::Timer:
            break;
        }
        sendVisual(*visual);
    }
    for (const rt::CommandButton* button : form.buttons()) {
        const rt::PixelBox box = rt::pixelBox(button->box);
        pageAddButton(window, button, button->name().c_str(), box.left, box.top, box.width, box.height,
                      rt::fontPixels(rt::ButtonFont));
        sendButton(*button);
    }
}

void PageWindow::showWindow()
{
    pageShowWindow(&m_form, true);
    focusChanged();
}

void PageWindow::hideWindow()
{
    pageShowWindow(&m_form, false);
}

void PageWindow::elementChanged(const rt::Element& element)
{
    switch (element.kind()) {
    case rt::Kind::CommandButton:
        sendButton(static_cast<const rt::CommandButton&>(element));
        break;
    case rt::Kind::Timer:
        break;
    case rt::Kind::Shape:
    case rt::Kind::Label:
    case rt::Kind::Image:
        sendVisual(static_cast<const rt::Visual&>(element));
        break;
    }
}

void PageWindow::focusChanged()
{
    pageSetFocus(&m_form, m_form.focus());
}

rt::Box PageWindow::outerBox() const
{
    const int width = rt::pixels(m_form.clientWidth()) + 2 * FrameBorderPx;
    const int height = rt::pixels(m_form.clientHeight()) + TitleBarPx + 2 * FrameBorderPx;
    return {0, 0, static_cast<float>(width * rt::TwipsPerPixel), static_cast<float>(height * rt::TwipsPerPixel)};
}

void showEndPage()
{
    pageEnded();
}

void showPace(bool paused, int slowdown)
{
    pageShowPace(paused, slowdown);
}

void chooseLanguage()
{
    // Longer than any code there is, so that a longer one is cut but still not found.
    std::array<char, 16> asked{};
    std::string note;
    if (pageAskedLanguage(asked.data(), asked.size()) && !text::choose(asked.data()))
        note = text::unknownLanguage(asked.data());
    pageSpeaks(std::string(text::language().code).c_str(), note.c_str());
}

bool pageWantsVirtualClock()
{
    return pageVirtualClock();
}

} // namespace web
