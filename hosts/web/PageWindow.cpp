/*
 * Mirrors a runtime form in the browser page and keeps the page in step with it. The constructor
 * gives the form and each of its elements a handle from tables shared by all windows, creates the
 * page window, adds labels and buttons in reading order, then sliders and lists, then pictures,
 * shapes and canvases in painting order, and finally sends every visual's box and every button's
 * state. Afterwards the run time reports changes through elementChanged and focusChanged, which
 * resend only what the change touches, and save turns files into downloads. The free functions at
 * the end let the page's calls find forms, windows and buttons again by those handles.
 */
#include "hosts/web/PageWindow.h"

#include "core/description/Description.h"
#include "core/description/PageTexts.h"
#include "core/runtime/Colour.h"
#include "core/runtime/Pixels.h"
#include "core/text/Text.h"
#include "hosts/web/Address.h"
#include "hosts/web/Handles.h"
#include "hosts/web/PageControls.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace web {

namespace {

// The frame the page draws around a client area, in CSS pixels.
constexpr int FrameBorderPx = 4;
// The title bar sits above the client area, so outerBox adds it once while the border is added on
// both sides.
constexpr int TitleBarPx = 26;

// Shared by every PageWindow, so a form handle names one window across the whole page; formOf and
// windowOf look forms up here.
Handles<runtime::Form> forms;
// Also shared across forms, so the page can name an element by its handle alone, without its form.
Handles<runtime::Element> elements;

// The page's side of the host, in page/windows.js; each binding only forwards its arguments. Windows and elements are
// known to the page by their handles.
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
// The one binding that answers: the page measures the text with its own layout, so the chosen font
// fits as the page really draws it.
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
// Fill only matters for shapes; sendVisual passes 0 for every other kind.
EM_JS(void, pageSetVisual, (int visual, int left, int top, int width, int height, bool visible, bool covered,
                            std::uint32_t fill), {
    Page.setVisual(visual, left, top, width, height, visible, covered, fill);
});
EM_JS(void, pageSetButton, (int button, const char* caption, bool enabled, bool visible), {
    Page.setButton(button, UTF8ToString(caption), enabled, visible);
});
EM_JS(void, pageSetStatus, (int form, const char* status), { Page.setStatus(form, UTF8ToString(status)); });
EM_JS(void, pageShowWindow, (int form, bool shown), { Page.showWindow(form, shown); });
EM_JS(void, pageSetFocus, (int form, int button), { Page.setFocus(form, button); });
EM_JS(void, pageSetTexts, (const char* closeBox, const char* endTitle, const char* endMessage, const char* restart,
                           const char* landscapeHint, int ringPx, std::uint32_t ringRgb), {
    Page.setTexts(UTF8ToString(closeBox), UTF8ToString(endTitle), UTF8ToString(endMessage), UTF8ToString(restart),
                  UTF8ToString(landscapeHint), ringPx, ringRgb);
});
EM_JS(void, pageEnded, (), { Page.ended(); });
EM_JS(void, pageSpeaks, (const char* code, const char* note), { Notices.speaks(UTF8ToString(code), UTF8ToString(note)); });
// clang-format on

// The label's font: its own, or a step smaller at a time while its caption does not fit its box as the page lays it
// out, by the rule the desktop follows.
const runtime::Font& fittedFont(const runtime::Label& label)
{
    // Converted once, outside the predicate, because drawnFont may try it for more than one font.
    const runtime::PixelBox box = runtime::pixelBox(label.box());
    return label.drawnFont([&](const runtime::Font& each) {
        // Measures the caption as it is now, so elementChanged gets a fresh fit when a label's
        // text has changed.
        return pageTextFits(label.Caption.get().c_str(), runtime::fontPixels(each), each.bold, box.width, box.height);
    });
}

// A German text of the catalogue in the chosen language, as the page's bindings take it.
std::string translated(std::string_view german)
{
    // Copied into a std::string so that c_str gives the null-terminated text the bindings read,
    // which a string_view does not promise.
    return std::string(text::tr(german));
}

} // namespace

// Members start in declaration order, so m_handle is set before the announcer's callback could
// read it. The callback pushes the announcer's status to the page whenever the announcer reports.
PageWindow::PageWindow(runtime::Form& form)
    : m_form(form)
    , m_handle(forms.add(form))
    , m_announcer(form, [this] { pageSetStatus(m_handle, m_announcer.status().c_str()); })
    , m_keys(form)
{
    // Every element needs its handle before any page call, because handle() uses at() and throws
    // for an element missing from m_handles.
    for (const auto& element : form.elements())
        m_handles.emplace(element.get(), elements.add(*element));
    // The window must exist in the page before any element is added to it by the form's handle.
    pageCreateWindow(m_handle, form.name().c_str(), form.caption().c_str(), runtime::pixels(form.clientWidth()),
                     runtime::pixels(form.clientHeight()), FrameBorderPx, TitleBarPx, m_announcer.status().c_str());

    // Stacked as painted, bottom first; the buttons above everything.
    const auto& painting = form.paintingOrder();
    // Layer is the 1-based position in painting order, so the third painted visual gets 3. An
    // element not in the list gets painting.size() + 1, the same layer as the buttons.
    const auto layer = [&](const runtime::Element& element) {
        const auto found = std::find(painting.begin(), painting.end(), &element);
        return static_cast<int>(found - painting.begin()) + 1;
    };
    // The labels and buttons in reading order, then the pictures and shapes.
    for (const runtime::Element* element : description::readingOrder(form)) {
        const std::string name = element->qualifiedName();
        if (element->kind() == runtime::Kind::Label) {
            const auto& label = static_cast<const runtime::Label&>(*element);
            const runtime::Font& font = fittedFont(label);
            pageAddLabel(m_handle, handle(label), name.c_str(), label.Caption.get().c_str(),
                         description::isHeadline(label), runtime::fontPixels(font), font.bold,
                         runtime::toRgb(label.BackColor), runtime::toRgb(label.ForeColor), layer(label));
        } else if (element->kind() == runtime::Kind::CommandButton) {
            const auto& button = static_cast<const runtime::CommandButton&>(*element);
            const runtime::PixelBox box = runtime::pixelBox(button.box);
            // One layer above the topmost painted visual: with 5 painted visuals every button gets
            // layer 6.
            pageAddButton(m_handle, handle(button), name.c_str(), box.left, box.top, box.width, box.height,
                          runtime::fontPixels(runtime::ButtonFont), static_cast<int>(painting.size()) + 1);
        }
    }
    // Sliders and lists after the buttons, in tab order, as high.
    for (const runtime::Control* control : form.controls()) {
        // Buttons were already added in the reading-order loop, so they are skipped to avoid
        // adding them twice.
        if (control->kind() != runtime::Kind::CommandButton)
            addControl(m_handle, handle(*control), *control, static_cast<int>(painting.size()) + 1);
    }
    // Labels also appear in painting order but fall through every branch here, having been added
    // above.
    for (const runtime::Visual* visual : painting) {
        const std::string name = visual->qualifiedName();
        if (visual->kind() == runtime::Kind::Image) {
            const auto& image = static_cast<const runtime::Image&>(*visual);
            pageAddImage(m_handle, handle(image), name.c_str(), image.Picture.c_str(),
                         description::accessibleName(image).c_str(), description::accessibleDescription(image).c_str(),
                         layer(image));
        } else if (visual->kind() == runtime::Kind::Shape) {
            pageAddShape(m_handle, handle(*visual), name.c_str(), layer(*visual));
        } else if (visual->kind() == runtime::Kind::Canvas) {
            addCanvas(m_handle, handle(*visual), static_cast<const runtime::Canvas&>(*visual), layer(*visual));
        }
    }
    // Boxes and visibility go out only after every element exists in the page, so each setVisual
    // names an element the page already has.
    for (const runtime::Visual* visual : painting)
        sendVisual(*visual);
    for (const runtime::CommandButton* button : form.buttons())
        sendButton(*button);
}

PageWindow::~PageWindow()
{
    // Gives back every element handle, then the form's, so the shared tables drop this window's
    // entries.
    for (const auto& [element, handle] : m_handles)
        elements.remove(handle);
    forms.remove(m_handle);
}

int PageWindow::handle(const runtime::Element& element) const
{
    // Throws std::out_of_range for an element that is not of this form.
    return m_handles.at(&element);
}

void PageWindow::sendVisual(const runtime::Visual& visual) const
{
    const bool shape = visual.kind() == runtime::Kind::Shape;
    // Shapes are placed by their circle box, everything else by its plain pixel box.
    const runtime::PixelBox box = shape ? runtime::circleBox(visual.box()) : runtime::pixelBox(visual.box());
    const std::uint32_t fill = shape ? runtime::toRgb(static_cast<const runtime::Shape&>(visual).FillColor) : 0;
    // Whether a visual is covered is worked out from the form's current state, which depends on
    // other elements; this is why a change to an image resends the labels.
    pageSetVisual(handle(visual), box.left, box.top, box.width, box.height, visual.Visible,
                  description::covered(m_form, visual), fill);
}

void PageWindow::sendButton(const runtime::CommandButton& button) const
{
    pageSetButton(handle(button), button.Caption.get().c_str(), button.Enabled, button.Visible);
}

void PageWindow::showWindow()
{
    // Clears what the window's keys hold before the window is shown again, then sends the form's
    // current focus to match.
    m_keys.forget();
    pageShowWindow(m_handle, true);
    focusChanged();
}

void PageWindow::hideWindow()
{
    pageShowWindow(m_handle, false);
}

void PageWindow::elementChanged(const runtime::Element& element)
{
    // The announcer sees the change first and may update the status line through its callback.
    m_announcer.elementChanged(element);
    switch (element.kind()) {
    case runtime::Kind::CommandButton:
        sendButton(static_cast<const runtime::CommandButton&>(element));
        break;
    // Timers have nothing in the page to update.
    case runtime::Kind::Timer:
        break;
    case runtime::Kind::Image:
        // The photograph coming or going covers or uncovers the labels beneath it.
        for (const runtime::Visual* visual : m_form.paintingOrder()) {
            if (visual->kind() == runtime::Kind::Label)
                sendVisual(*visual);
        }
        // The image itself is resent after the labels beneath it.
        sendVisual(static_cast<const runtime::Visual&>(element));
        break;
    case runtime::Kind::Slider:
    case runtime::Kind::Choice:
        controlChanged(handle(element), static_cast<const runtime::Control&>(element));
        break;
    case runtime::Kind::Canvas:
        // The page is told the drawing changed, then given the canvas's box and visibility.
        canvasChanged(handle(element));
        sendVisual(static_cast<const runtime::Visual&>(element));
        break;
    case runtime::Kind::Label: {
        const auto& label = static_cast<const runtime::Label&>(element);
        // A new caption may need a different font, so the font is fitted again before the text
        // goes to the page.
        labelTextChanged(handle(label), label, runtime::fontPixels(fittedFont(label)));
        sendVisual(label);
        break;
    }
    case runtime::Kind::Shape:
        sendVisual(static_cast<const runtime::Visual&>(element));
        break;
    }
}

void PageWindow::focusChanged()
{
    const runtime::Control* focus = m_form.focus();
    // 0 is sent when the form has no focused control.
    pageSetFocus(m_handle, focus ? handle(*focus) : 0);
}

runtime::Box PageWindow::outerBox() const
{
    // With a client area of 400 by 300 pixels the outer box is 408 by 334 pixels, then scaled to
    // twips; it always sits at the origin.
    const int width = runtime::pixels(m_form.clientWidth()) + 2 * FrameBorderPx;
    const int height = runtime::pixels(m_form.clientHeight()) + TitleBarPx + 2 * FrameBorderPx;
    return {0, 0, static_cast<float>(width * runtime::TwipsPerPixel),
            static_cast<float>(height * runtime::TwipsPerPixel)};
}

void PageWindow::save(const runtime::SaveRequest& request)
{
    // The page's tables are comma-separated with decimal points, as a browser's download has no choice of dialect.
    for (const runtime::SavedFile& file : request.files) {
        // The offered name plus the file's ending, so "run" with ending ".csv" downloads as
        // "run.csv".
        const std::string name = request.name + file.ending;
        // A canvas is sent by its handle, and the page draws the picture itself.
        if (const auto* picture = std::get_if<const runtime::Canvas*>(&file.contents))
            downloadPicture(name, handle(**picture));
        else if (const auto* sheet = std::get_if<table::Table>(&file.contents))
            downloadText(name, table::write(*sheet, table::Dialect::Comma));
        else
            downloadText(name, std::get<std::string>(file.contents));
    }
}

runtime::Element* elementOf(int handle)
{
    return elements.find(handle);
}

runtime::Form* formOf(int handle)
{
    return forms.find(handle);
}

PageWindow* windowOf(int handle)
{
    runtime::Form* form = formOf(handle);
    // The form's host may be some other kind of FormHost; then the cast gives null, as it does for
    // an unknown handle.
    return form ? dynamic_cast<PageWindow*>(form->host()) : nullptr;
}

runtime::CommandButton* buttonOf(int handle)
{
    runtime::Element* element = elements.find(handle);
    // Only command buttons are returned; a handle of any other element kind gives nullptr.
    return element && element->kind() == runtime::Kind::CommandButton ? static_cast<runtime::CommandButton*>(element)
                                                                      : nullptr;
}

void chooseLanguage()
{
    const std::optional<std::string> asked = addressParameter("lang");
    std::string note;
    // Without a lang parameter nothing is chosen and the note stays empty; an unknown code leaves
    // the choice as it was and fills the note.
    if (asked && !text::choose(*asked))
        note = text::unknownLanguage(*asked);
    // Reports the language now in use, whether it was asked for or kept when the asked code was
    // unknown.
    pageSpeaks(std::string(text::language().code).c_str(), note.c_str());
}

void sendPageTexts()
{
    // Each text is translated at call time, so this must follow chooseLanguage to use the chosen
    // language.
    pageSetTexts(translated(description::CloseBoxName).c_str(), translated(description::EndTitle).c_str(),
                 translated(description::EndMessage).c_str(), translated(description::RestartText).c_str(),
                 translated(description::LandscapeHint).c_str(), runtime::FocusRingPx,
                 runtime::toRgb(runtime::FocusRingColour));
}

void showEndPage()
{
    pageEnded();
}

} // namespace web
