/*
 * Shows a runtime form as a window in the browser page. Each form and each of its elements gets an
 * integer handle in a registry shared across the file. The page names windows and elements by
 * these handles, and elementOf, formOf, windowOf and buttonOf resolve them back. The constructor
 * registers every element and creates the window. It then adds labels and buttons in reading
 * order, the other controls, and finally the images, shapes and canvases in painting order, before
 * sending every visual's box and state and every button's. Later changes arrive through
 * elementChanged, and the destructor removes the handles.
 */
#include "PageWindow.h"

#include "Colour.h"
#include "Description.h"
#include "Handles.h"
#include "PageControls.h"
#include "PageTexts.h"
#include "Pixels.h"
#include "Text.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

namespace web {

namespace {

// The frame the page draws around a client area, in CSS pixels.
constexpr int FrameBorderPx = 4;
// Together with FrameBorderPx, this sets the outer size that outerBox reports.
constexpr int TitleBarPx = 26;

// Shared by every window, so a handle is unique across all forms in the page.
Handles<rt::Form> forms;
Handles<rt::Element> elements;

// The page's side of the host, in page.js; each binding only forwards its arguments. Windows and elements are known
// to the page by their handles.
// clang-format off
EM_JS(void, pageCreateWindow, (int form, const char* name, const char* caption, int width, int height, int border,
                               int titleBar, const char* status), {
    Page.createWindow(form, UTF8ToString(name), UTF8ToString(caption), width, height, border, titleBar,
                      UTF8ToString(status));
});
EM_JS(void, pageAddShape, (int form, int shape, const char* name, int layer), {
    Page.addShape(form, shape, UTF8ToString(name), layer);
});
EM_JS(void, pageAddLabel, (int form, int label, const char* name, const char* caption, bool headline, int fontPx,
                           bool bold, std::uint32_t back, std::uint32_t fore, int layer), {
    Page.addLabel(form, label, UTF8ToString(name), UTF8ToString(caption), headline, fontPx, bold, back, fore, layer);
});
EM_JS(bool, pageTextFits, (const char* text, int fontPx, bool bold, int width, int height), {
    return Page.textFits(UTF8ToString(text), fontPx, bold, width, height);
});
EM_JS(void, pageAddImage, (int form, int image, const char* name, const char* picture, const char* accessibleName,
                           const char* description, int layer), {
    Page.addImage(form, image, UTF8ToString(name), UTF8ToString(picture), UTF8ToString(accessibleName),
                  UTF8ToString(description), layer);
});
EM_JS(void, pageAddButton, (int form, int button, const char* name, int left, int top, int width, int height,
                            int fontPx, int layer), {
    Page.addButton(form, button, UTF8ToString(name), left, top, width, height, fontPx, layer);
});
EM_JS(void, pageSetVisual, (int visual, int left, int top, int width, int height, bool visible, bool covered,
                            std::uint32_t fill), {
    Page.setVisual(visual, left, top, width, height, visible, covered, fill);
});
EM_JS(void, pageSetButton, (int button, const char* caption, bool enabled, bool visible), {
    Page.setButton(button, UTF8ToString(caption), enabled, visible);
});
EM_JS(void, pageSetStatus, (int form, const char* status), { Page.setStatus(form, UTF8ToString(status)); });
EM_JS(void, pageDownload, (const char* name, const char* contents, int size), {
    PageControls.download(UTF8ToString(name), UTF8ToString(contents, size));
});
EM_JS(void, pageShowWindow, (int form, bool shown), { Page.showWindow(form, shown); });
EM_JS(void, pageSetFocus, (int form, int button), { Page.setFocus(form, button); });
EM_JS(void, pageSetTexts, (const char* closeBox, const char* endTitle, const char* endMessage, const char* restart,
                           const char* landscapeHint, int ringPx, std::uint32_t ringRgb), {
    Page.setTexts(UTF8ToString(closeBox), UTF8ToString(endTitle), UTF8ToString(endMessage), UTF8ToString(restart),
                  UTF8ToString(landscapeHint), ringPx, ringRgb);
});
EM_JS(void, pageEnded, (), { Page.ended(); });
EM_JS(bool, pageVirtualClock, (), { return Page.virtualClock(); });
EM_JS(bool, pageAskedLanguage, (char* code, int size), {
    const asked = Page.askedLanguage();
    if (asked !== null)
        stringToUTF8(asked, code, size);
    return asked !== null;
});
EM_JS(void, pageSpeaks, (const char* code, const char* note), { Page.speaks(UTF8ToString(code), UTF8ToString(note)); });
// clang-format on

// A German text of the catalogue in the chosen language, as the page's bindings take it.
std::string translated(std::string_view german)
{
    return std::string(text::tr(german));
}

} // namespace

// The announcer's callback sends its status text to the page under this window's handle whenever
// the status changes.
PageWindow::PageWindow(rt::Form& form)
    : m_form(form)
    , m_handle(forms.add(form))
    , m_announcer(form, [this] { pageSetStatus(m_handle, m_announcer.status().c_str()); })
{
    // Every element is registered before the first page call, because handle() finds only elements
    // registered here.
    for (const auto& element : form.elements())
        m_handles.emplace(element.get(), elements.add(*element));
    pageCreateWindow(m_handle, form.name().c_str(), form.caption().c_str(), rt::pixels(form.clientWidth()),
                     rt::pixels(form.clientHeight()), FrameBorderPx, TitleBarPx, m_announcer.status().c_str());

    // Stacked as painted, bottom first; the buttons above everything.
    const auto& painting = form.paintingOrder();
    // A painted element's layer is its painting position plus one, so the first painted is 1 and
    // the third is 3. An element not in the painting order gets painting.size() + 1, the same
    // layer as the buttons.
    const auto layer = [&](const rt::Element& element) {
        const auto found = std::find(painting.begin(), painting.end(), &element);
        return static_cast<int>(found - painting.begin()) + 1;
    };
    // The labels and buttons in reading order, then the pictures and shapes.
    for (const rt::Element* element : shell::readingOrder(form)) {
        const std::string name = element->qualifiedName();
        if (element->kind() == rt::Kind::Label) {
            const auto& label = static_cast<const rt::Label&>(*element);
            const rt::PixelBox box = rt::pixelBox(label.box());
            // The page measures whether the caption fits the label's pixel box in a candidate
            // font, and drawnFont picks the font using these answers.
            const rt::Font& font = label.drawnFont([&](const rt::Font& each) {
                return pageTextFits(label.Caption.get().c_str(), rt::fontPixels(each), each.bold, box.width,
                                    box.height);
            });
            pageAddLabel(m_handle, handle(label), name.c_str(), label.Caption.get().c_str(), shell::isHeadline(label),
                         rt::fontPixels(font), font.bold, rt::toRgb(label.BackColor), rt::toRgb(label.ForeColor),
                         layer(label));
        } else if (element->kind() == rt::Kind::CommandButton) {
            const auto& button = static_cast<const rt::CommandButton&>(*element);
            const rt::PixelBox box = rt::pixelBox(button.box);
            // Buttons go one layer above the highest painted visual, so none of them is ever
            // covered.
            pageAddButton(m_handle, handle(button), name.c_str(), box.left, box.top, box.width, box.height,
                          rt::fontPixels(rt::ButtonFont), static_cast<int>(painting.size()) + 1);
        }
    }
    // Sliders and lists after the buttons, in tab order, as high.
    for (const rt::Control* control : form.controls()) {
        // Buttons were added above, so only the other controls go to PageControls here, on the
        // buttons' layer.
        if (control->kind() != rt::Kind::CommandButton)
            addControl(m_handle, handle(*control), *control, static_cast<int>(painting.size()) + 1);
    }
    // Images, shapes and canvases are added bottom first, with their painting position as their
    // layer.
    for (const rt::Visual* visual : painting) {
        const std::string name = visual->qualifiedName();
        if (visual->kind() == rt::Kind::Image) {
            const auto& image = static_cast<const rt::Image&>(*visual);
            pageAddImage(m_handle, handle(image), name.c_str(), image.Picture.c_str(),
                         shell::accessibleName(image).c_str(), shell::accessibleDescription(image).c_str(),
                         layer(image));
        } else if (visual->kind() == rt::Kind::Shape) {
            pageAddShape(m_handle, handle(*visual), name.c_str(), layer(*visual));
        } else if (visual->kind() == rt::Kind::Canvas) {
            addCanvas(m_handle, handle(*visual), static_cast<const rt::Canvas&>(*visual), layer(*visual));
        }
    }
    // Boxes, visibility and fill are sent only after all elements exist on the page, since the add
    // calls carried only identity and layer.
    for (const rt::Visual* visual : painting)
        sendVisual(*visual);
    for (const rt::CommandButton* button : form.buttons())
        sendButton(*button);
}

PageWindow::~PageWindow()
{
    // Frees this window's handles so the shared registries no longer resolve them.
    for (const auto& [element, handle] : m_handles)
        elements.remove(handle);
    forms.remove(m_handle);
}

int PageWindow::handle(const rt::Element& element) const
{
    // Only elements registered by this window's constructor have a handle here.
    return m_handles.at(&element);
}

void PageWindow::sendVisual(const rt::Visual& visual) const
{
    const bool shape = visual.kind() == rt::Kind::Shape;
    // Shapes are sent as the box of their circle, and everything else as its pixel box. Only a
    // shape sends a fill colour, and any other visual sends 0.
    const rt::PixelBox box = shape ? rt::circleBox(visual.box()) : rt::pixelBox(visual.box());
    const std::uint32_t fill = shape ? rt::toRgb(static_cast<const rt::Shape&>(visual).FillColor) : 0;
    // Whether another visual of the form covers this one is worked out again on each send.
    pageSetVisual(handle(visual), box.left, box.top, box.width, box.height, visual.Visible,
                  shell::covered(m_form, visual), fill);
}

void PageWindow::sendButton(const rt::CommandButton& button) const
{
    pageSetButton(handle(button), button.Caption.get().c_str(), button.Enabled, button.Visible);
}

void PageWindow::showWindow()
{
    m_heldKeys.forget();
    pageShowWindow(m_handle, true);
    // Sends the form's current focus after showing, so the page marks the right control.
    focusChanged();
}

void PageWindow::hideWindow()
{
    pageShowWindow(m_handle, false);
}

void PageWindow::elementChanged(const rt::Element& element)
{
    // The announcer hears of every change, whatever the element's kind.
    m_announcer.elementChanged(element);
    switch (element.kind()) {
    case rt::Kind::CommandButton:
        sendButton(static_cast<const rt::CommandButton&>(element));
        break;
    // A timer has nothing on the page to update.
    case rt::Kind::Timer:
        break;
    case rt::Kind::Image:
        // The photograph coming or going covers or uncovers the labels beneath it.
        for (const rt::Visual* visual : m_form.paintingOrder()) {
            // Every label is sent again, because its covered flag depends on the image.
            if (visual->kind() == rt::Kind::Label)
                sendVisual(*visual);
        }
        sendVisual(static_cast<const rt::Visual&>(element));
        break;
    case rt::Kind::Slider:
    case rt::Kind::Choice:
        controlChanged(handle(element), static_cast<const rt::Control&>(element));
        break;
    case rt::Kind::Canvas:
        // The page repaints the canvas, and its box and visibility are sent after that.
        canvasChanged(handle(element));
        sendVisual(static_cast<const rt::Visual&>(element));
        break;
    case rt::Kind::Label:
        labelTextChanged(handle(element), static_cast<const rt::Label&>(element));
        sendVisual(static_cast<const rt::Visual&>(element));
        break;
    case rt::Kind::Shape:
        sendVisual(static_cast<const rt::Visual&>(element));
        break;
    }
}

void PageWindow::focusChanged()
{
    const rt::Control* focus = m_form.focus();
    // 0 is sent when the form has no focused control.
    pageSetFocus(m_handle, focus ? handle(*focus) : 0);
}

void PageWindow::offerFile(std::string_view /*title*/, std::string_view suggestedName, const std::string& contents)
{
    // The size bounds how many bytes the page reads from contents.
    pageDownload(std::string(suggestedName).c_str(), contents.c_str(), static_cast<int>(contents.size()));
}

rt::Box PageWindow::outerBox() const
{
    // A client area 400 px wide and 300 px high gives 400 + 8 = 408 by 300 + 26 + 8 = 334 pixels,
    // which are then scaled to twips.
    const int width = rt::pixels(m_form.clientWidth()) + 2 * FrameBorderPx;
    const int height = rt::pixels(m_form.clientHeight()) + TitleBarPx + 2 * FrameBorderPx;
    return {0, 0, static_cast<float>(width * rt::TwipsPerPixel), static_cast<float>(height * rt::TwipsPerPixel)};
}

rt::Element* elementOf(int handle)
{
    return elements.find(handle);
}

rt::Form* formOf(int handle)
{
    return forms.find(handle);
}

PageWindow* windowOf(int handle)
{
    rt::Form* form = formOf(handle);
    // Null when the handle names no form or the form's host is not a PageWindow.
    return form ? dynamic_cast<PageWindow*>(form->host()) : nullptr;
}

rt::CommandButton* buttonOf(int handle)
{
    rt::Element* element = elements.find(handle);
    // Null for an unknown handle or for an element that is not a command button.
    return element && element->kind() == rt::Kind::CommandButton ? static_cast<rt::CommandButton*>(element) : nullptr;
}

void chooseLanguage()
{
    // Longer than any code there is, so that a longer one is cut but still not found.
    std::array<char, 16> asked{};
    std::string note;
    // A note is written only when the page asked for a code that text::choose refuses. With no
    // code asked for, the note stays empty and the language is left as it is.
    if (pageAskedLanguage(asked.data(), asked.size()) && !text::choose(asked.data()))
        note = text::unknownLanguage(asked.data());
    // The page learns the language actually spoken, not the one asked for.
    pageSpeaks(std::string(text::language().code).c_str(), note.c_str());
}

void sendPageTexts()
{
    // Each text is looked up in the current language when this is called, and the focus ring's
    // size and colour go with them.
    pageSetTexts(translated(shell::CloseBoxName).c_str(), translated(shell::EndTitle).c_str(),
                 translated(shell::EndMessage).c_str(), translated(shell::RestartText).c_str(),
                 translated(shell::LandscapeHint).c_str(), rt::FocusRingPx, rt::toRgb(rt::FocusRingColour));
}

void showEndPage()
{
    pageEnded();
}

bool pageWantsVirtualClock()
{
    return pageVirtualClock();
}

} // namespace web
