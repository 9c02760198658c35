#pragma once

#include "Elements.h"

#include <span>
#include <string_view>

namespace rt {

// A window's start state, written as tables of its elements.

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
    // Every label, shape and image, topmost first. Buttons are always above all of them.
    std::span<const std::string_view> stacking;
};

} // namespace rt
