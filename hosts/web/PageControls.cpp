/*
 * Connects the program's canvases and controls to the page. The add and change functions send an
 * element's size, values and state through EM_JS bindings, under handle numbers. When the page
 * asks for a repaint through kr_paintCanvas, PagePainter turns the canvas's drawing calls into
 * calls on the page's 2D context. The exported kr_ functions carry the user's slides, choices and
 * focus back, and ignore a handle that names no element of the expected kind. openWindowIfAsked
 * reads the address and opens the reactor or the experiment with the options it names.
 */
#include "hosts/web/PageControls.h"

#include "core/runtime/Drawing.h"
#include "core/runtime/Form.h"
#include "core/runtime/Pixels.h"
#include "core/runtime/Program.h"
#include "core/text/Text.h"
#include "experiment/options/Options.h"
#include "hosts/web/Address.h"
#include "hosts/web/PageWindow.h"
#include "lesson/Project.h"
#include "reactor/options/Options.h"

#include <emscripten/emscripten.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace web {

namespace {

// The page's side, in page/canvases.js and page/controls.js; each binding only forwards its arguments.
// clang-format off
EM_JS(void, pageAddCanvas, (int form, int canvas, const char* name, int width, int height, std::uint32_t back,
                            const char* accessibleName, int layer), {
    Canvases.add(form, canvas, UTF8ToString(name), width, height, back, UTF8ToString(accessibleName), layer);
});
EM_JS(void, pageAddSlider, (int form, int slider, const char* name, int left, int top, int width, int height,
                            int min, int max, int smallStep, int largeStep, const char* accessibleName, int layer), {
    Controls.addSlider(form, slider, UTF8ToString(name), left, top, width, height, min, max, smallStep,
                       largeStep, UTF8ToString(accessibleName), layer);
});
EM_JS(void, pageAddChoice, (int form, int choice, const char* name, int left, int top, int width, int height,
                            int fontPx, const char* options, const char* accessibleName, int layer), {
    Controls.addChoice(form, choice, UTF8ToString(name), left, top, width, height, fontPx,
                       UTF8ToString(options).split('\n'), UTF8ToString(accessibleName), layer);
});
EM_JS(void, pageSetControl, (int control, int value, bool enabled, bool visible), {
    Controls.setControl(control, value, enabled, visible);
});
EM_JS(void, pageInvalidate, (int canvas), { Canvases.invalidate(canvas); });
EM_JS(void, pageSetLabelText, (int label, const char* text, int fontPx), {
    Controls.setLabelText(label, UTF8ToString(text), fontPx);
});
EM_JS(void, pageSetEndLink, (const char* id, const char* text), {
    Controls.setEndLink(UTF8ToString(id), UTF8ToString(text));
});
// contents is passed with its size and copied out of the module's memory, so it needs no
// terminating zero and may hold zero bytes.
EM_JS(void, pageDownloadText, (const char* name, const char* contents, int size), {
    Canvases.downloadText(UTF8ToString(name), HEAPU8.slice(contents, contents + size));
});
EM_JS(void, pageDownloadPicture, (const char* name, int canvas), { Canvases.downloadPicture(UTF8ToString(name), canvas); });
// xy is a byte address of floats, so xy >> 2 indexes HEAPF32; count points are 2 × count floats, x
// and y in turn.
EM_JS(void, drawDots, (const float* xy, int count, float radius, std::uint32_t fill, std::uint32_t outline), {
    Canvases.dots(HEAPF32.subarray(xy >> 2, (xy >> 2) + 2 * count), radius, fill, outline);
});
EM_JS(void, drawRing, (float x, float y, float radius, std::uint32_t colour, float width), {
    Canvases.ring(x, y, radius, colour, width);
});
EM_JS(void, drawPolyline, (const float* xy, int count, std::uint32_t colour, float width), {
    Canvases.polyline(HEAPF32.subarray(xy >> 2, (xy >> 2) + 2 * count), colour, width);
});
EM_JS(void, drawRectangle, (float left, float top, float width, float height, std::uint32_t fill), {
    Canvases.rectangle(left, top, width, height, fill);
});
EM_JS(void, drawText, (float x, float y, const char* text, int fontPx, bool bold, std::uint32_t colour, int align), {
    Canvases.text(x, y, UTF8ToString(text), fontPx, bold, colour, align);
});
EM_JS(void, pageNotice, (const char* text), { Notices.refuse(UTF8ToString(text)); });
// clang-format on

static_assert(sizeof(runtime::Point) == 2 * sizeof(float), "points go to the page as pairs of floats");

// A canvas's drawing calls, carried out on the page's 2D context that page/canvases.js has made ready.
class PagePainter final : public runtime::Painter {
public:
    void dots(std::span<const runtime::Point> centres, float radius, runtime::Colour fill,
              runtime::Colour outline) override
    {
        // Passes the address of the first x; the static_assert holds each point to two floats, so
        // the page reads the span as a run of x, y pairs.
        drawDots(&centres.data()->x, static_cast<int>(centres.size()), radius, runtime::toRgb(fill),
                 runtime::toRgb(outline));
    }
    void ring(runtime::Point centre, float radius, runtime::Colour colour, float width) override
    {
        drawRing(centre.x, centre.y, radius, runtime::toRgb(colour), width);
    }
    void polyline(std::span<const runtime::Point> points, runtime::Colour colour, float width) override
    {
        drawPolyline(&points.data()->x, static_cast<int>(points.size()), runtime::toRgb(colour), width);
    }
    void rectangle(runtime::Rect rect, runtime::Colour fill) override
    {
        drawRectangle(rect.left, rect.top, rect.width, rect.height, runtime::toRgb(fill));
    }
    void text(runtime::Point at, std::string_view text, runtime::Font font, runtime::Colour colour,
              runtime::Align align) override
    {
        // Copied because a string_view need not end in a zero, and the page reads the text up to
        // one.
        const std::string string(text);
        // The alignment goes as its number, which the page reads through the align names that
        // sendNames gives it.
        drawText(at.x, at.y, string.c_str(), runtime::fontPixels(font), font.bold, runtime::toRgb(colour),
                 static_cast<int>(align));
    }
};

} // namespace

void addCanvas(int form, int handle, const runtime::Canvas& canvas, int layer)
{
    // Only the size in pixels goes to the page; the canvas's place is left to the page.
    const runtime::PixelBox box = runtime::pixelBox(canvas.box());
    pageAddCanvas(form, handle, canvas.name().c_str(), box.width, box.height, runtime::toRgb(canvas.BackColor),
                  canvas.AccessibleName.c_str(), layer);
}

void addControl(int form, int handle, const runtime::Control& control, int layer)
{
    const runtime::PixelBox box = runtime::pixelBox(control.box);
    // Sliders and choices get a page element here; any other kind gets only the state sent below.
    if (control.kind() == runtime::Kind::Slider) {
        const auto& slider = static_cast<const runtime::Slider&>(control);
        pageAddSlider(form, handle, slider.name().c_str(), box.left, box.top, box.width, box.height, slider.Min,
                      slider.Max, slider.SmallStep, slider.LargeStep, slider.AccessibleName.c_str(), layer);
    } else if (control.kind() == runtime::Kind::Choice) {
        const auto& choice = static_cast<const runtime::Choice&>(control);
        std::string options;
        for (const std::string& option : choice.Options)
            options += (options.empty() ? "" : "\n") + option;
        pageAddChoice(form, handle, choice.name().c_str(), box.left, box.top, box.width, box.height,
                      runtime::fontPixels(runtime::ButtonFont), options.c_str(), choice.AccessibleName.c_str(), layer);
    }
    // Sent at once, so the new element starts with the control's value and its enabled and visible
    // state.
    controlChanged(handle, control);
}

void controlChanged(int handle, const runtime::Control& control)
{
    // Kinds without a value send 0.
    int value = 0;
    if (control.kind() == runtime::Kind::Slider)
        value = static_cast<const runtime::Slider&>(control).Value;
    else if (control.kind() == runtime::Kind::Choice)
        value = static_cast<const runtime::Choice&>(control).Value;
    pageSetControl(handle, value, control.Enabled, control.Visible);
}

void canvasChanged(int handle)
{
    pageInvalidate(handle);
}

void labelTextChanged(int handle, const runtime::Label& label, int fontPx)
{
    pageSetLabelText(handle, label.Caption.get().c_str(), fontPx);
}

void downloadText(const std::string& name, const std::string& contents)
{
    pageDownloadText(name.c_str(), contents.data(), static_cast<int>(contents.size()));
}

void downloadPicture(const std::string& name, int canvas)
{
    pageDownloadPicture(name.c_str(), canvas);
}

namespace {

// Reads one window's options from the address, with a line in the page for each it refuses, and opens the
// window when the address asks for it: with a bad value, as it would open without any. The seed is left to the
// other window's reading when seedIsOthers.
template <typename Target>
bool openIfAsked(lesson::Project& project, std::string_view option, bool seedIsOthers,
                 experiment::ReadingOf<Target> (*read)(
                     bool, const std::function<std::optional<std::string>(std::string_view)>&, std::string_view),
                 Target (*defaults)(), void (lesson::Project::*start)(const Target&))
{
    // Asked means the option appears in the address, with or without a value.
    const bool asked = addressHas(option);
    const auto reading = read(
        asked,
        [seedIsOthers](std::string_view name) {
            // With seedIsOthers the seed parameter reads as absent, so this window's reading
            // neither takes it nor refuses it.
            return seedIsOthers && name == experiment::SeedParameter.name ? std::nullopt : addressParameter(name);
        },
        "%1");
    // Refusals are shown in the page even when the window is not opened.
    for (const std::string& refusal : reading.refusals)
        pageNotice(refusal.c_str());
    // One refusal opens the window with all its defaults, rather than a mix of read and default
    // settings.
    if (asked)
        (project.*start)(reading.refusals.empty() ? reading.settings : defaults());
    return asked;
}

} // namespace

bool openWindowIfAsked(lesson::Project& project)
{
    // The end page's two links get their texts in the chosen language.
    pageSetEndLink("experiment-link", std::string(text::tr(experiment::EndPageLink)).c_str());
    pageSetEndLink("reactor-link", std::string(text::tr(reactor::EndPageLink)).c_str());
    // openIfAsked returns whether its option was present, so reactorOpened equals reactorAsked;
    // the experiment is read only when reactorAsked is false, and it then takes the seed itself.
    const bool reactorAsked = addressHas(reactor::ReactorOption);
    const bool reactorOpened = openIfAsked(project, reactor::ReactorOption, !reactorAsked, reactor::readOptions,
                                           reactor::defaultSetup, &lesson::Project::startReactor);
    // The reactor, when asked for, comes instead of the experiment.
    const bool experimentOpened = !reactorOpened
        && openIfAsked(project, experiment::ExperimentOption, reactorAsked, experiment::readOptions,
                       experiment::defaultSettings, &lesson::Project::startExperiment);
    // False when the address asks for neither window.
    return reactorOpened || experimentOpened;
}

} // namespace web

namespace {

// Finds the element behind a handle from the page and checks its kind before the static_cast; a
// handle that names nothing, or names an element of another kind, gives null.
template <typename T>
T* elementOf(int handle, runtime::Kind kind)
{
    runtime::Element* element = web::elementOf(handle);
    return element && element->kind() == kind ? static_cast<T*>(element) : nullptr;
}

} // namespace

extern "C" {

// The page paints a canvas at its next frame, on a 2D context it has made ready for it.
EMSCRIPTEN_KEEPALIVE void kr_paintCanvas(int handle)
{
    auto* canvas = elementOf<runtime::Canvas>(handle, runtime::Kind::Canvas);
    // A canvas without a Paint function draws nothing.
    if (canvas && canvas->Paint) {
        // The painter holds no state, so a new one is made for each paint.
        web::PagePainter painter;
        canvas->Paint(painter);
    }
}

EMSCRIPTEN_KEEPALIVE void kr_slide(int handle, int value)
{
    // An unknown handle, or one naming another kind, is ignored.
    if (auto* slider = elementOf<runtime::Slider>(handle, runtime::Kind::Slider))
        slider->choose(value);
}

EMSCRIPTEN_KEEPALIVE void kr_choose(int handle, int index)
{
    // index is the option's position in the list that addControl sent.
    if (auto* choice = elementOf<runtime::Choice>(handle, runtime::Kind::Choice))
        choice->choose(index);
}

EMSCRIPTEN_KEEPALIVE void kr_focusControl(int handle)
{
    // Any kind of control can take focus, so a dynamic_cast stands in for the kind check; it gives
    // null for a missing element or one that is not a control.
    auto* control = dynamic_cast<runtime::Control*>(web::elementOf(handle));
    if (control)
        control->form().setFocus(*control);
}

} // extern "C"
