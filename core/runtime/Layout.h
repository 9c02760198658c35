#pragma once

#include "core/runtime/Elements.h"

#include <span>
#include <string_view>

namespace runtime {

// A window's start state, written as tables of its elements.

// A box given in logical pixels, as the extra windows lay themselves out.
constexpr Box pixelBox(float left, float top, float width, float height)
{
    constexpr auto t = static_cast<float>(TwipsPerPixel);
    return {left * t, top * t, width * t, height * t};
}

struct ButtonLayout {
    std::string_view name;
    std::string_view caption;
    Box box;
    bool enabled;
    int tabIndex;
};

struct TimerLayout {
    std::string_view name;
    int intervalMs;
};

struct LabelLayout {
    std::string_view name;
    Box box;
    bool visible;
    Font font;
    Colour back;
    Colour fore;
    std::string_view caption;
    Depicts depicts = Depicts::Nothing;
};

struct ShapeLayout {
    std::string_view name;
    Box box;
    bool visible;
    Colour fill;
    Depicts depicts;
    int index = Element::NoIndex;
};

struct ImageLayout {
    std::string_view name;
    Box box;
    bool visible;
    std::string_view picture;
    Depicts depicts;
};

struct CanvasLayout {
    std::string_view name;
    Box box;
    Colour back;
    std::string_view accessibleName;
};

struct SliderLayout {
    std::string_view name;
    Box box;
    int tabIndex;
    int min;
    int max;
    int smallStep;
    int largeStep;
    std::string_view accessibleName;
};

struct ChoiceLayout {
    std::string_view name;
    Box box;
    int tabIndex;
    std::span<const std::string_view> options;
    std::string_view accessibleName;
};

// A corner of the client area.
enum class Corner { TopLeft, TopRight, BottomLeft, BottomRight };

struct FormLayout {
    std::string_view name;
    std::string_view caption;
    float clientWidth;
    float clientHeight;
    std::span<const ButtonLayout> buttons;
    std::span<const TimerLayout> timers;
    std::span<const LabelLayout> labels;
    std::span<const ShapeLayout> shapes;
    std::span<const ImageLayout> images;
    // Every label, shape, image and canvas, topmost first. Buttons, sliders and choices are always above all of
    // them, and share one tab order with the buttons.
    std::span<const std::string_view> stacking;
    std::span<const CanvasLayout> canvases = {};
    std::span<const SliderLayout> sliders = {};
    std::span<const ChoiceLayout> choices = {};
    // Where the teacher's badge (paused, slow motion) lies over the client area: a corner that nothing else needs.
    Corner badgeCorner = Corner::BottomRight;
    // An extra window, opened over a lesson's window: it opens beside that window where the screen has room.
    bool extra = false;
};

} // namespace runtime
