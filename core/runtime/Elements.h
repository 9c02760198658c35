#pragma once

#include "core/runtime/Colour.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace runtime {

// Lengths are twips, 1/1440 inch: 15 to a logical pixel at 96 dots per inch.
constexpr int TwipsPerPixel = 15;

class Element;
class Form;
class Painter;

// A property of an element. A write that changes the value tells the element,
// so that its window repaints or its timer starts or stops; writing the value
// it already holds changes nothing, so a running timer enabled again keeps
// its schedule.
template <typename T>
class Property {
public:
    Property(Element& owner, T value)
        : m_owner(owner)
        , m_value(std::move(value))
    {
    }
    Property(const Property&) = delete;
    Property(Property&&) = delete;
    Property& operator=(const Property& other)
    {
        *this = other.m_value;
        return *this;
    }
    Property& operator=(Property&&) = delete;
    Property& operator=(T value);
    ~Property() = default;

    operator const T&() const { return m_value; }
    const T& get() const { return m_value; }

private:
    Element& m_owner;
    T m_value;
};

struct Box {
    float Left;
    float Top;
    float Width;
    float Height;
};

struct Font {
    float sizePt;
    bool bold;
};

// Whether a text fits its box in a font, as a host measures it with its own font metrics.
using TextFits = std::function<bool(const Font& font)>;

// A text too long for its box at its font's size is set smaller by this step until it fits, down to the smallest
// size the windows use, the buttons'. Translations are longer than the German they translate; nothing is cut off.
constexpr float FontStepPt = 1;
constexpr float SmallestFontPt = 8;

// The font itself when the text fits in it, else the first size a step smaller that fits, or the smallest size.
Font fittedFont(const Font& font, const TextFits& fits);

enum class Kind { Shape, Label, Image, CommandButton, Timer, Canvas, Slider, Choice };

// What a shape or a picture stands for, as its scene says: what a screen reader tells of it.
enum class Depicts { Nothing, Headline, Nucleus, Neutron, Photograph };

class Element {
public:
    static constexpr int NoIndex = -1;

    Element(Form& form, Kind kind, std::string name, int index = NoIndex);
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;
    virtual ~Element() = default;

    Form& form() const { return m_form; }
    Kind kind() const { return m_kind; }
    const std::string& name() const { return m_name; }
    int index() const { return m_index; }
    // The name as the scenes write it: "Shape9", or "Shape11(0)" for a member of a control array.
    std::string qualifiedName() const;

protected:
    template <typename T>
    friend class Property;
    virtual void changed();

private:
    Form& m_form;
    Kind m_kind;
    std::string m_name;
    int m_index;
};

template <typename T>
Property<T>& Property<T>::operator=(T value)
{
    if (!(value == m_value)) {
        m_value = std::move(value);
        m_owner.changed();
    }
    return *this;
}

// An element with a box in the client area, drawn in the window's stacking order.
class Visual : public Element {
public:
    Visual(Form& form, Kind kind, std::string name, int index, Box box, bool visible,
           Depicts depicts = Depicts::Nothing);

    const Depicts depicts;

    Property<float> Left;
    Property<float> Top;
    Property<float> Width;
    Property<float> Height;
    Property<bool> Visible;

    Box box() const { return {Left, Top, Width, Height}; }
};

// A circle of diameter min(Width, Height), centred in its box, with a solid
// fill and a one-pixel outline in the window-text colour.
class Shape : public Visual {
public:
    Shape(Form& form, std::string name, int index, Box box, bool visible, Colour fill, Depicts depicts);

    Property<Colour> FillColor;
    // What a scene says a nucleus's colour shows: that it is split. What describes the window counts it from here,
    // since a colour is only the scene's way of showing it.
    bool split = false;
};

// Left-aligned text, wrapped at word boundaries and clipped to its box, on an opaque background.
class Label : public Visual {
public:
    Label(Form& form, std::string name, Box box, bool visible, std::string caption, Font font, Colour back, Colour fore,
          Depicts depicts = Depicts::Nothing);

    Property<std::string> Caption;
    const runtime::Font Font;
    const Colour BackColor;
    const Colour ForeColor;

    // The font the caption is drawn in: Font, or smaller where the caption does not fit its box in it. Measured by
    // the host that draws the label first, and kept until the caption changes, as font and box never do.
    const runtime::Font& drawnFont(const TextFits& fits) const;

protected:
    void changed() override;

private:
    mutable std::optional<runtime::Font> m_drawnFont;
};

// A picture stretched to fill its box. While visible it takes clicks and shows a crosshair pointer.
class Image : public Visual {
public:
    Image(Form& form, std::string name, Box box, bool visible, std::string picture, Depicts depicts);

    const std::string Picture;
    std::function<void()> Click;
};

// What a canvas's picture shows of a scene, counted for a screen reader, and what the scene says of itself beyond
// the counts, where it says anything: a sentence in the reader's language.
struct SceneTally {
    int nuclei = 0;
    int split = 0;
    int neutrons = 0;
    std::string sentence;
};

// An area whose picture the program draws itself, through a Painter, whenever the window paints it; Invalidate
// asks for it to be painted again. The area is filled with BackColor first. AccessibleName says what the picture
// shows, for a screen reader.
class Canvas : public Visual {
public:
    Canvas(Form& form, std::string name, Box box, bool visible, Colour back, std::string accessibleName);

    const Colour BackColor;
    const std::string AccessibleName;
    std::function<void(Painter&)> Paint;
    // A click of the left mouse button at a point of the area, in logical pixels from its top-left corner.
    std::function<void(float x, float y)> Click;
    // The nuclei and neutrons the picture shows, if it shows any.
    std::function<SceneTally()> Tally;

    void Invalidate() { changed(); }
};

// Buttons draw their captions in the window's default font.
constexpr runtime::Font ButtonFont{8, false};

// An element the user works with, a real widget of the host's above everything painted: it takes the keyboard
// focus in TabIndex order while it is enabled and visible.
class Control : public Element {
public:
    Control(Form& form, Kind kind, std::string name, Box box, bool enabled, int tabIndex);

    const Box box;
    const int TabIndex;
    Property<bool> Enabled;
    Property<bool> Visible;

    bool canTakeFocus() const { return Enabled && Visible; }
    // Whether the user's input reaches it now: while it can take the focus and the program has not ended.
    bool takesInput() const;
};

class CommandButton : public Control {
public:
    CommandButton(Form& form, std::string name, Box box, std::string caption, bool enabled, int tabIndex);

    Property<std::string> Caption;
    std::function<void()> Click;

    // A press with the mouse or from the keyboard: raises Click if the button can be pressed.
    void press();
};

// A control whose Value, a whole number, the user chooses: a Slider or a Choice. AccessibleName is what a screen
// reader calls it.
class Chooser : public Control {
public:
    const std::string AccessibleName;
    // The program sets it only to values the control offers.
    Property<int> Value;
    // Raised when the user changed the value.
    std::function<void()> Change;

protected:
    Chooser(Form& form, Kind kind, std::string name, Box box, int tabIndex, int value, std::string accessibleName);

    // The user chose value, one the control offers: it becomes Value, raising Change, if it is another.
    void userChose(int value);
};

// A whole number from Min to Max, chosen with a slider; the arrow keys move it by SmallStep, Page Up and Page Down
// by LargeStep.
class Slider : public Chooser {
public:
    Slider(Form& form, std::string name, Box box, int tabIndex, int min, int max, int smallStep, int largeStep,
           int value, std::string accessibleName);

    const int Min;
    const int Max;
    const int SmallStep;
    const int LargeStep;

    // The user moved the slider to value.
    void choose(int value);
};

// One of a few named options, chosen from a drop-down list; Value is the index of the option chosen.
class Choice : public Chooser {
public:
    Choice(Form& form, std::string name, Box box, int tabIndex, std::vector<std::string> options, int value,
           std::string accessibleName);

    const std::vector<std::string> Options;

    // The user chose the option at index.
    void choose(int index);
};

// Raises its event every Interval milliseconds while enabled, the first one
// Interval after it was enabled. It is never drawn.
class Timer : public Element {
public:
    Timer(Form& form, std::string name, int intervalMs);
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;
    // A form may go before the clock does, as in a test that leaves its timers running: the clock must not keep it.
    ~Timer() override;

    const int Interval;
    Property<bool> Enabled;
    std::function<void()> Tick;

    void fire();

protected:
    void changed() override;
};

} // namespace runtime
