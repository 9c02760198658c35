/*
 * Builds a window's elements from its layout, keeps their painting and tab orders, and carries
 * focus, clicks and arrow keys between the host window and the elements. The constructor creates
 * every element, checks the layout's stacking order against the drawn elements, and only then asks
 * the program for a host and registers the form; the destructor drops the host before
 * unregistering. Property changes come back through elementChanged, which moves the focus off a
 * control that can no longer take it before telling the host. Lookups by name serve scene building
 * and throw on a wrong name or kind.
 */
#include "core/runtime/Form.h"

#include "core/runtime/Program.h"
#include "core/text/Text.h"

#include <algorithm>
#include <stdexcept>

namespace runtime {

// Screen {0,0,1000,800}, shown {200,100,600,200}, extra 300 wide: neither 800+300 <= 1000 nor
// 200-300 >= 0 holds, so the shown window moves to Left 50 and the extra opens at 650.
std::optional<SideBySide> besideOf(const Box& screen, const Box& shown, float width, float height)
{
    const float right = screen.Left + screen.Width;
    if (shown.Width + width > screen.Width)
        return std::nullopt;
    // The extra's top follows the shown window's but is pulled up so its bottom stays on screen,
    // and never above the screen's top even when it is taller than the screen.
    const float top = std::max(screen.Top, std::min(shown.Top, screen.Top + screen.Height - height));
    if (shown.Left + shown.Width + width <= right)
        return SideBySide{shown, {shown.Left + shown.Width, top, width, height}};
    if (shown.Left - width >= screen.Left)
        return SideBySide{shown, {shown.Left - width, top, width, height}};
    Box moved = shown;
    moved.Left = screen.Left + (screen.Width - shown.Width - width) / 2;
    return SideBySide{moved, {moved.Left + shown.Width, top, width, height}};
}

Form::Form(Program& program, const FormLayout& layout)
    : m_program(program)
    , m_name(layout.name)
    , m_caption(text::tr(layout.caption))
    , m_clientWidth(layout.clientWidth)
    , m_clientHeight(layout.clientHeight)
    , m_badgeCorner(layout.badgeCorner)
    , m_extra(layout.extra)
{
    for (const ButtonLayout& b : layout.buttons) {
        auto button = std::make_unique<CommandButton>(*this, std::string(b.name), b.box,
                                                      std::string(text::tr(b.caption)), b.enabled, b.tabIndex);
        m_buttons.push_back(button.get());
        m_elements.push_back(std::move(button));
    }
    // stable_sort keeps the layout's order among buttons with equal TabIndex.
    std::stable_sort(m_buttons.begin(), m_buttons.end(),
                     [](const CommandButton* a, const CommandButton* b) { return a->TabIndex < b->TabIndex; });
    // Seeded with the sorted buttons; sliders and choices are appended below and the whole list
    // sorted again.
    m_tabOrder.assign(m_buttons.begin(), m_buttons.end());
    for (const TimerLayout& t : layout.timers) {
        auto timer = std::make_unique<Timer>(*this, std::string(t.name), t.intervalMs);
        m_timers.push_back(timer.get());
        m_elements.push_back(std::move(timer));
    }
    // Working list of drawn elements, used up by the stacking check below.
    std::vector<const Visual*> visuals;
    auto addVisual = [&](std::unique_ptr<Visual> visual) {
        visuals.push_back(visual.get());
        m_elements.push_back(std::move(visual));
    };
    for (const LabelLayout& l : layout.labels) {
        addVisual(std::make_unique<Label>(*this, std::string(l.name), l.box, l.visible,
                                          std::string(text::tr(l.caption)), l.font, l.back, l.fore, l.depicts));
    }
    for (const ShapeLayout& s : layout.shapes)
        addVisual(std::make_unique<Shape>(*this, std::string(s.name), s.index, s.box, s.visible, s.fill, s.depicts));
    for (const ImageLayout& i : layout.images)
        addVisual(
            std::make_unique<Image>(*this, std::string(i.name), i.box, i.visible, std::string(i.picture), i.depicts));
    for (const CanvasLayout& c : layout.canvases) {
        addVisual(std::make_unique<Canvas>(*this, std::string(c.name), c.box, true, c.back,
                                           std::string(text::tr(c.accessibleName))));
    }
    auto addControl = [&](std::unique_ptr<Control> control) {
        m_tabOrder.push_back(control.get());
        m_elements.push_back(std::move(control));
    };
    for (const SliderLayout& s : layout.sliders) {
        addControl(std::make_unique<Slider>(*this, std::string(s.name), s.box, s.tabIndex, s.min, s.max, s.smallStep,
                                            s.largeStep, s.min, std::string(text::tr(s.accessibleName))));
    }
    for (const ChoiceLayout& c : layout.choices) {
        std::vector<std::string> options;
        for (std::string_view option : c.options)
            options.emplace_back(text::tr(option));
        addControl(std::make_unique<Choice>(*this, std::string(c.name), c.box, c.tabIndex, std::move(options), 0,
                                            std::string(text::tr(c.accessibleName))));
    }
    std::stable_sort(m_tabOrder.begin(), m_tabOrder.end(),
                     [](const Control* a, const Control* b) { return a->TabIndex < b->TabIndex; });

    // The stacking names are read last to first, so the first name is painted last, on top. Each
    // match is erased, so a name given twice fails the second search and throws; anything left
    // afterwards was never named.
    for (auto name = layout.stacking.rbegin(); name != layout.stacking.rend(); ++name) {
        const auto visual = std::find_if(visuals.begin(), visuals.end(),
                                         [&](const Visual* v) { return v->qualifiedName() == *name; });
        if (visual == visuals.end())
            throw std::logic_error(m_name + ": the stacking order names " + std::string(*name)
                                   + ", which is not drawn or named twice");
        m_paintingOrder.push_back(*visual);
        visuals.erase(visual);
    }
    if (!visuals.empty())
        throw std::logic_error(m_name + ": " + visuals.front()->qualifiedName()
                               + " is missing from the stacking order");

    // The window first: a form whose window cannot be made never becomes one of the program's forms.
    m_host = m_program.createHost(*this);
    m_program.addForm(*this);
}

Form::~Form()
{
    // The host goes before the form leaves the program's list.
    m_host.reset();
    m_program.removeForm(*this);
}

void Form::Show()
{
    // Showing twice does nothing; the focus goes to the first control that can take it whenever
    // none has it.
    if (m_visible)
        return;
    m_visible = true;
    if (!m_focus)
        focusFirst();
    if (m_host)
        m_host->showWindow();
}

void Form::Hide()
{
    if (!m_visible)
        return;
    // Unlike withdraw, Hide also tells the program a window went away.
    withdraw();
    m_program.formHidden();
}

void Form::withdraw()
{
    if (!m_visible)
        return;
    m_visible = false;
    if (m_host)
        m_host->hideWindow();
}

float Form::Width() const
{
    // Without a host the client size stands in for the outer size, frame excluded.
    return m_host ? m_host->outerBox().Width : m_clientWidth;
}

float Form::Height() const
{
    return m_host ? m_host->outerBox().Height : m_clientHeight;
}

void Form::setFocus(Control& control)
{
    // The host hears only of a real move to a control that can take the focus.
    if (m_focus == &control || !control.canTakeFocus())
        return;
    m_focus = &control;
    if (m_host)
        m_host->focusChanged();
}

void Form::focusFirst()
{
    const auto first = std::find_if(m_tabOrder.begin(), m_tabOrder.end(),
                                    [](const Control* control) { return control->canTakeFocus(); });
    if (first != m_tabOrder.end())
        setFocus(**first);
}

void Form::tab(bool backwards)
{
    const auto count = static_cast<std::ptrdiff_t>(m_tabOrder.size());
    const auto current = std::find(m_tabOrder.begin(), m_tabOrder.end(), m_focus);
    // Without focus, forwards starts at -1 so the first step lands on 0, and backwards starts at 0
    // so it lands on count-1: with 4 controls, (0+3)%4 = 3. At most count steps are taken, so with
    // no focusable control the focus stays; an empty order never reaches the modulo.
    std::ptrdiff_t position = current == m_tabOrder.end() ? (backwards ? 0 : -1) : current - m_tabOrder.begin();
    for (std::ptrdiff_t step = 0; step < count; ++step) {
        position = (position + (backwards ? count - 1 : 1)) % count;
        if (m_tabOrder[static_cast<std::size_t>(position)]->canTakeFocus()) {
            setFocus(*m_tabOrder[static_cast<std::size_t>(position)]);
            return;
        }
    }
}

void Form::passFocusOn()
{
    // The nearest control in tab order that can take the focus, the one before first: the focus stays beside the
    // button that was pressed and never jumps far, to a button that ends the program.
    const auto count = static_cast<std::ptrdiff_t>(m_tabOrder.size());
    const std::ptrdiff_t position = std::find(m_tabOrder.begin(), m_tabOrder.end(), m_focus) - m_tabOrder.begin();
    for (std::ptrdiff_t distance = 1; distance < count; ++distance) {
        // The earlier candidate is tried first: from position 2 the order is 1, 3, 0, 4.
        for (const std::ptrdiff_t candidate : {position - distance, position + distance}) {
            if (candidate >= 0 && candidate < count
                && m_tabOrder[static_cast<std::size_t>(candidate)]->canTakeFocus()) {
                setFocus(*m_tabOrder[static_cast<std::size_t>(candidate)]);
                return;
            }
        }
    }
    // No control can take the focus: it is cleared and the host told.
    m_focus = nullptr;
    if (m_host)
        m_host->focusChanged();
}

void Form::pressFocused()
{
    // Only a focused button is pressed; press itself checks whether it takes input.
    if (m_focus && m_focus->kind() == Kind::CommandButton)
        static_cast<CommandButton*>(m_focus)->press();
}

void Form::clickAt(float x, float y)
{
    if (m_program.ended())
        return;
    // Topmost first. The first visible label, image or canvas under the point takes the click and
    // ends the search, even a label, which has no handler, so nothing beneath it is clicked. Right
    // and bottom edges lie outside the box.
    for (auto visual = m_paintingOrder.rbegin(); visual != m_paintingOrder.rend(); ++visual) {
        const Visual& v = **visual;
        const bool takesClicks = v.kind() == Kind::Label || v.kind() == Kind::Image || v.kind() == Kind::Canvas;
        if (!takesClicks || !v.Visible)
            continue;
        if (x < v.Left || y < v.Top || x >= v.Left + v.Width || y >= v.Top + v.Height)
            continue;
        if (v.kind() == Kind::Image) {
            const auto& image = static_cast<const Image&>(v);
            if (image.Click)
                image.Click();
        } else if (v.kind() == Kind::Canvas) {
            const auto& canvas = static_cast<const Canvas&>(v);
            if (canvas.Click)
                canvas.Click((x - v.Left) / TwipsPerPixel, (y - v.Top) / TwipsPerPixel);
        }
        return;
    }
}

void Form::closedByUser()
{
    Hide();
}

void Form::save(const SaveRequest& request)
{
    if (m_host)
        m_host->save(request);
}

void Form::elementChanged(const Element& element)
{
    // A button that can no longer be pressed gives the focus up before the window hears of the change, so the
    // window only follows where the focus went.
    if (&element == m_focus && !m_focus->canTakeFocus())
        passFocusOn();
    if (m_host)
        m_host->elementChanged(element);
}

template <typename T>
T& Form::find(std::string_view name, int index) const
{
    // Name and index must both match; a same-named element of another kind is skipped and the
    // search goes on.
    for (const auto& element : m_elements) {
        if (element->name() == name && element->index() == index) {
            if (auto* typed = dynamic_cast<T*>(element.get()))
                return *typed;
        }
    }
    std::string wanted(name);
    if (index != Element::NoIndex)
        wanted.append("(").append(std::to_string(index)).append(")");
    throw std::logic_error(m_name + " has no element " + wanted + " of the kind asked for");
}

Shape& Form::shape(std::string_view name, int index) const
{
    return find<Shape>(name, index);
}

Label& Form::label(std::string_view name) const
{
    return find<Label>(name, Element::NoIndex);
}

Image& Form::image(std::string_view name) const
{
    return find<Image>(name, Element::NoIndex);
}

CommandButton& Form::button(std::string_view name) const
{
    return find<CommandButton>(name, Element::NoIndex);
}

Timer& Form::timer(std::string_view name) const
{
    return find<Timer>(name, Element::NoIndex);
}

Canvas& Form::canvas(std::string_view name) const
{
    return find<Canvas>(name, Element::NoIndex);
}

Slider& Form::slider(std::string_view name) const
{
    return find<Slider>(name, Element::NoIndex);
}

Choice& Form::choice(std::string_view name) const
{
    return find<Choice>(name, Element::NoIndex);
}

bool Form::arrow(Arrow arrow)
{
    // False leaves the arrow to the focused control: when the window has no handler, or a Choice
    // has the focus.
    if (!ArrowPressed || (m_focus && m_focus->kind() == Kind::Choice))
        return false;
    return ArrowPressed(arrow);
}

} // namespace runtime
