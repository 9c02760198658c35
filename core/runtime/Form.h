#pragma once

#include "core/runtime/Elements.h"
#include "core/runtime/Layout.h"
#include "core/table/Table.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace runtime {

class Program;

// A touch held longer than this, in ms, is a press-and-hold, the way a touch screen asks for the menu: no tap.
inline constexpr double LongestTapMs = 500;

// Two windows side by side: the one shown and the extra window beside it.
struct SideBySide {
    Box shown;
    Box extra;
};

// Where an extra window of this outer size opens beside a window shown, on the screen's free area: to its right,
// else to its left, level with its top as far as the screen allows; where neither side has room but the screen is
// wide enough for both, the shown window moves over so that the two stand centred. None where it is too narrow.
std::optional<SideBySide> besideOf(const Box& screen, const Box& shown, float width, float height);

// Whether a press, released after heldMs, is a click: a press of the mouse always, a touch only when it is a tap.
constexpr bool isClick(bool touch, double heldMs)
{
    return !touch || heldMs <= LongestTapMs;
}

// The arrow keys up and down, which a window may take for itself.
enum class Arrow { Up, Down };

// Files a window offers the user to save together: the user chooses one name, and each file is saved under that
// name with its own ending, such as ".csv" or "-2.csv". A file holds text as it is, a table that the host writes in
// the dialect the user chooses, or the picture of a canvas, which the host renders offscreen as a PNG image with the
// canvas's own drawing.
struct SavedFile {
    std::string ending;
    std::variant<std::string, table::Table, const Canvas*> contents;
};

struct SaveRequest {
    // The name offered, without an ending.
    std::string name;
    std::vector<SavedFile> files;
};

// What the toolkit provides for a window: the scenes never see it.
class FormHost {
public:
    virtual ~FormHost() = default;
    virtual void showWindow() = 0;
    virtual void hideWindow() = 0;
    virtual void elementChanged(const Element& element) = 0;
    virtual void focusChanged() = 0;
    // The window's outer size in twips, frame and caption included.
    virtual Box outerBox() const = 0;
    // Asks the user where to save the files, or hands them to the user, as the host does that. A host that cannot
    // save, such as a test's, leaves it.
    virtual void save(const SaveRequest& /*request*/) { }
};

class Form {
public:
    Form(Program& program, const FormLayout& layout);
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;
    virtual ~Form();

    Program& program() const { return m_program; }
    const std::string& name() const { return m_name; }
    const std::string& caption() const { return m_caption; }
    // An extra window opens beside another one where there is room.
    bool extra() const { return m_extra; }
    float clientWidth() const { return m_clientWidth; }
    float clientHeight() const { return m_clientHeight; }
    Corner badgeCorner() const { return m_badgeCorner; }

    // Makes the window visible; the first showing centres it on the screen.
    void Show();
    // Makes the window invisible; its elements keep their state and its timers run on.
    void Hide();
    bool visible() const { return m_visible; }
    // Hides the window without asking whether it was the program's last: End takes every window away by it.
    void withdraw();
    // The outer size in twips, frame and caption included.
    float Width() const;
    float Height() const;

    // Every element in the order of the layout's tables: buttons, timers, labels, shapes, images, canvases,
    // sliders, choices.
    const std::vector<std::unique_ptr<Element>>& elements() const { return m_elements; }
    // Labels, shapes, images and canvases, bottom first: the order in which they are painted.
    const std::vector<const Visual*>& paintingOrder() const { return m_paintingOrder; }
    // Buttons in TabIndex order.
    const std::vector<CommandButton*>& buttons() const { return m_buttons; }
    // Buttons, sliders and choices in TabIndex order.
    const std::vector<Control*>& controls() const { return m_tabOrder; }
    const std::vector<Timer*>& timers() const { return m_timers; }

    // The control with the keyboard focus, or none when no control can take it.
    Control* focus() const { return m_focus; }
    void setFocus(Control& control);
    void tab(bool backwards = false);
    // Space or Enter: presses the button with the focus, if a button has it.
    void pressFocused();
    // A mouse click at a point of the client area, in twips. Only a visible image or canvas with a Click handler
    // takes it; controls are clicked directly.
    void clickAt(float x, float y);
    // The user closed the window through its frame.
    void closedByUser();

    void elementChanged(const Element& element);
    // Offers the files to the user through the host; without a host nothing is saved.
    void save(const SaveRequest& request);
    FormHost* host() const { return m_host.get(); }

    // Up and down for the window itself, as the reactor's rods take them: true when it took the key. A window
    // without it leaves them to the focused control.
    std::function<bool(Arrow)> ArrowPressed;
    // An arrow up or down, which the hosts offer before the focused control gets it: the window takes it through
    // ArrowPressed unless a list has the focus, whose arrows choose its options. True when the window took it.
    bool arrow(Arrow arrow);

    // Looked up once, when a scene is built; a missing name is a programming error.
    Shape& shape(std::string_view name, int index = Element::NoIndex) const;
    Label& label(std::string_view name) const;
    Image& image(std::string_view name) const;
    CommandButton& button(std::string_view name) const;
    Timer& timer(std::string_view name) const;
    Canvas& canvas(std::string_view name) const;
    Slider& slider(std::string_view name) const;
    Choice& choice(std::string_view name) const;

private:
    template <typename T>
    T& find(std::string_view name, int index) const;
    void focusFirst();
    // To the nearest control in tab order that can take the focus, the one before first, or to none.
    void passFocusOn();

    Program& m_program;
    std::string m_name;
    std::string m_caption;
    float m_clientWidth;
    float m_clientHeight;
    Corner m_badgeCorner;
    bool m_extra;
    bool m_visible = false;
    std::vector<std::unique_ptr<Element>> m_elements;
    std::vector<const Visual*> m_paintingOrder;
    std::vector<CommandButton*> m_buttons;
    std::vector<Control*> m_tabOrder;
    std::vector<Timer*> m_timers;
    Control* m_focus = nullptr;
    std::unique_ptr<FormHost> m_host;
};

} // namespace runtime
