/*
 * Hands the runtime's drawing areas, sliders, drop-down lists and changing labels over to
 * page-controls.js through EM_JS bindings. The page knows each of them by its C++ address. It
 * passes that address back to the exported kr_ functions to paint a canvas, move a slider, choose
 * an entry or set the focus. PagePainter turns a canvas's Paint calls into page drawing calls
 * during kr_paintCanvas. openExperimentIfAsked reads the address's parameters into experiment
 * settings before starting the experiment.
 */
#include "PageControls.h"

#include "Drawing.h"
#include "Form.h"
#include "Options.h"
#include "Pixels.h"
#include "Program.h"
#include "Project.h"

#include <emscripten/emscripten.h>

#include <array>
#include <cstdint>
#include <string>

namespace web {

namespace {

// The page's side, in page-controls.js; each binding only forwards its arguments.
// clang-format off
EM_JS(void, pageAddCanvas, (const void* form, const void* canvas, const char* name, int left, int top, int width,
                            int height, std::uint32_t back, const char* accessibleName), {
    PageControls.addCanvas(form, canvas, UTF8ToString(name), left, top, width, height, back,
                           UTF8ToString(accessibleName));
});
// The slider's range and both step sizes go to the page as they stand, so the page's steps match
// the runtime's.
EM_JS(void, pageAddSlider, (const void* form, const void* slider, const char* name, int left, int top, int width,
                            int height, int min, int max, int smallStep, int largeStep, const char* accessibleName), {
    PageControls.addSlider(form, slider, UTF8ToString(name), left, top, width, height, min, max, smallStep,
                           largeStep, UTF8ToString(accessibleName));
});
// The options travel as one newline-joined string that the page splits again, so each option must
// be free of newlines to stay one entry.
EM_JS(void, pageAddChoice, (const void* form, const void* choice, const char* name, int left, int top, int width,
                            int height, int fontPx, const char* options, const char* accessibleName), {
    PageControls.addChoice(form, choice, UTF8ToString(name), left, top, width, height, fontPx,
                           UTF8ToString(options).split('\n'), UTF8ToString(accessibleName));
});
EM_JS(void, pageSetControl, (const void* control, int value, bool enabled, bool visible), {
    PageControls.setControl(control, value, enabled, visible);
});
EM_JS(void, pageInvalidate, (const void* canvas), { PageControls.invalidate(canvas); });
EM_JS(void, pageSetLabelText, (const void* label, const char* text), {
    PageControls.setLabelText(label, UTF8ToString(text));
});
// A float pointer is a byte address, so shifting it right by 2 gives the HEAPF32 index. Three
// points at byte 1024 are floats 256 to 261, and the page reads them through a view of the heap.
EM_JS(void, drawDots, (const float* xy, int count, float radius, std::uint32_t fill, std::uint32_t outline), {
    PageControls.dots(HEAPF32.subarray(xy >> 2, (xy >> 2) + 2 * count), radius, fill, outline);
});
EM_JS(void, drawRing, (float x, float y, float radius, std::uint32_t colour, float width), {
    PageControls.ring(x, y, radius, colour, width);
});
EM_JS(void, drawPolyline, (const float* xy, int count, std::uint32_t colour, float width), {
    PageControls.polyline(HEAPF32.subarray(xy >> 2, (xy >> 2) + 2 * count), colour, width);
});
EM_JS(void, drawRectangle, (float left, float top, float width, float height, std::uint32_t fill), {
    PageControls.rectangle(left, top, width, height, fill);
});
EM_JS(void, drawText, (float x, float y, const char* text, int fontPx, bool bold, std::uint32_t colour, int align), {
    PageControls.text(x, y, UTF8ToString(text), fontPx, bold, colour, align);
});
EM_JS(bool, pageAsksForExperiment, (), { return PageControls.asksForExperiment(); });
// Returns false when the address lacks the parameter. stringToUTF8 writes at most size bytes
// including the terminator, so longer text arrives cut.
EM_JS(bool, pageParameter, (const char* name, char* value, int size), {
    const text = PageControls.parameter(UTF8ToString(name));
    if (text === null)
        return false;
    stringToUTF8(text, value, size);
    return true;
});
EM_JS(void, pageNotice, (const char* text), { PageControls.notice(UTF8ToString(text)); });
// clang-format on

// The longest value of a parameter that is read, in bytes; a longer one is cut and refused.
constexpr int ParameterSize = 64;

// The point array is passed as a flat list of x, y floats, which only holds if a point is exactly
// two floats with no padding.
static_assert(sizeof(rt::Point) == 2 * sizeof(float), "points go to the page as pairs of floats");

// A canvas's drawing calls, carried out on the page's 2D context that PageControls has made ready.
class PagePainter final : public rt::Painter {
public:
    void dots(std::span<const rt::Point> centres, float radius, rt::Colour fill, rt::Colour outline) override
    {
        // The address of the first point's x stands for the whole array of coordinate pairs.
        drawDots(&centres.data()->x, static_cast<int>(centres.size()), radius, rt::toRgb(fill), rt::toRgb(outline));
    }
    void ring(rt::Point centre, float radius, rt::Colour colour, float width) override
    {
        drawRing(centre.x, centre.y, radius, rt::toRgb(colour), width);
    }
    void polyline(std::span<const rt::Point> points, rt::Colour colour, float width) override
    {
        drawPolyline(&points.data()->x, static_cast<int>(points.size()), rt::toRgb(colour), width);
    }
    void rectangle(rt::Rect rect, rt::Colour fill) override
    {
        drawRectangle(rect.left, rect.top, rect.width, rect.height, rt::toRgb(fill));
    }
    void text(rt::Point at, std::string_view text, rt::Font font, rt::Colour colour, rt::Align align) override
    {
        // A string_view need not end in a terminator, so it is copied to get one for c_str.
        const std::string string(text);
        drawText(at.x, at.y, string.c_str(), rt::fontPixels(font), font.bold, rt::toRgb(colour),
                 static_cast<int>(align));
    }
};

} // namespace

void addCanvas(const void* form, const rt::Canvas& canvas)
{
    // The canvas's box is converted to whole page pixels before it goes to the page.
    const rt::PixelBox box = rt::pixelBox(canvas.box());
    pageAddCanvas(form, &canvas, canvas.name().c_str(), box.left, box.top, box.width, box.height,
                  rt::toRgb(canvas.BackColor), canvas.AccessibleName.c_str());
}

void addControl(const void* form, const rt::Control& control)
{
    const rt::PixelBox box = rt::pixelBox(control.box);
    if (control.kind() == rt::Kind::Slider) {
        const auto& slider = static_cast<const rt::Slider&>(control);
        pageAddSlider(form, &slider, slider.name().c_str(), box.left, box.top, box.width, box.height, slider.Min,
                      slider.Max, slider.SmallStep, slider.LargeStep, slider.AccessibleName.c_str());
    } else if (control.kind() == rt::Kind::Choice) {
        const auto& choice = static_cast<const rt::Choice&>(control);
        std::string options;
        // Joins with a newline only between entries: {"a", "b", "c"} becomes "a\nb\nc", with no
        // leading or trailing separator.
        for (const std::string& option : choice.Options)
            options += (options.empty() ? "" : "\n") + option;
        pageAddChoice(form, &choice, choice.name().c_str(), box.left, box.top, box.width, box.height,
                      rt::fontPixels(rt::ButtonFont), options.c_str(), choice.AccessibleName.c_str());
    }
    // Sends the starting value, enabled state and visibility straight after creation, so the page
    // never shows defaults of its own.
    controlChanged(control);
}

void controlChanged(const rt::Control& control)
{
    // Controls other than sliders and lists send 0 as their value.
    int value = 0;
    if (control.kind() == rt::Kind::Slider)
        value = static_cast<const rt::Slider&>(control).Value;
    else if (control.kind() == rt::Kind::Choice)
        value = static_cast<const rt::Choice&>(control).Value;
    pageSetControl(&control, value, control.Enabled, control.Visible);
}

void canvasChanged(const rt::Canvas& canvas)
{
    pageInvalidate(&canvas);
}

void labelTextChanged(const rt::Label& label)
{
    pageSetLabelText(&label, label.Caption.get().c_str());
}

bool openExperimentIfAsked(shell::Project& project)
{
    if (!pageAsksForExperiment())
        return false;
    // Starts from the defaults, so parameters the address leaves out keep their default values.
    experiment::Settings settings = experiment::defaultSettings();
    for (const experiment::Option& option : experiment::options()) {
        std::array<char, ParameterSize> value{};
        if (!pageParameter(std::string(option.name).c_str(), value.data(), ParameterSize))
            continue;
        // On the first value refused, the page shows the refusal, every setting goes back to its
        // default and the remaining parameters are not read. The experiment still starts with
        // those defaults.
        if (const auto refusal = experiment::applyOption(settings, option.name, value.data())) {
            pageNotice(refusal->c_str());
            settings = experiment::defaultSettings();
            break;
        }
    }
    project.startExperiment(settings);
    return true;
}

} // namespace web

extern "C" {

// The page paints a canvas at its next frame, on a 2D context it has made ready for it.
EMSCRIPTEN_KEEPALIVE void kr_paintCanvas(rt::Canvas* canvas)
{
    // A canvas without a Paint handler is left as the page has it.
    if (canvas->Paint) {
        web::PagePainter painter;
        canvas->Paint(painter);
    }
}

EMSCRIPTEN_KEEPALIVE void kr_slide(rt::Slider* slider, int value)
{
    // The page's new value goes through the slider's own choose, so the runtime's reaction to a
    // user's change follows.
    slider->choose(value);
}

EMSCRIPTEN_KEEPALIVE void kr_choose(rt::Choice* choice, int index)
{
    choice->choose(index);
}

EMSCRIPTEN_KEEPALIVE void kr_focusControl(rt::Control* control)
{
    // The focus is set through the control's form, which keeps one focused control per form.
    control->form().setFocus(*control);
}

// Whether the clock of the control's program is paused, so that the right arrow steps it.
EMSCRIPTEN_KEEPALIVE bool kr_paused(rt::Control* control)
{
    return control->form().program().clock().paused();
}

} // extern "C"
