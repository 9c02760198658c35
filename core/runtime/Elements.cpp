/*
 * Builds the run time's elements and routes every property write back to the form that owns them.
 * Each element holds a reference to its Form, and Element::changed forwards to
 * Form::elementChanged. Label first drops its cached font and then forwards; Timer does not
 * forward at all and starts or stops the program's clock instead. Controls check takesInput before
 * acting on a press or a choice, so a disabled or hidden control, or any control once the program
 * has ended, ignores the user. Choosers raise Change only when the user picks a value other than
 * the current one.
 */
#include "core/runtime/Elements.h"

#include "core/runtime/Form.h"
#include "core/runtime/Program.h"

#include <algorithm>

namespace runtime {

Element::Element(Form& form, Kind kind, std::string name, int index)
    : m_form(form)
    , m_kind(kind)
    , m_name(std::move(name))
    , m_index(index)
{
}

std::string Element::qualifiedName() const
{
    return m_index == NoIndex ? m_name : m_name + "(" + std::to_string(m_index) + ")";
}

void Element::changed()
{
    m_form.elementChanged(*this);
}

Visual::Visual(Form& form, Kind kind, std::string name, int index, Box box, bool visible, Depicts depicts)
    : Element(form, kind, std::move(name), index)
    , depicts(depicts)
    , Left(*this, box.Left)
    , Top(*this, box.Top)
    , Width(*this, box.Width)
    , Height(*this, box.Height)
    , Visible(*this, visible)
{
}

Shape::Shape(Form& form, std::string name, int index, Box box, bool visible, Colour fill, Depicts depicts)
    : Visual(form, Kind::Shape, std::move(name), index, box, visible, depicts)
    , FillColor(*this, fill)
{
}

Label::Label(Form& form, std::string name, Box box, bool visible, std::string caption, runtime::Font font, Colour back,
             Colour fore, Depicts depicts)
    : Visual(form, Kind::Label, std::move(name), NoIndex, box, visible, depicts)
    , Caption(*this, std::move(caption))
    , Font(font)
    , BackColor(back)
    , ForeColor(fore)
{
}

const runtime::Font& Label::drawnFont(const TextFits& fits) const
{
    // The font is fitted once, with the first host's measure; later calls reuse it whatever fits
    // they pass, until changed clears it.
    if (!m_drawnFont)
        m_drawnFont = fittedFont(Font, fits);
    return *m_drawnFont;
}

void Label::changed()
{
    // Cleared before the form hears of the change, so a repaint it triggers measures the new
    // caption afresh.
    m_drawnFont.reset();
    Visual::changed();
}

Font fittedFont(const Font& font, const TextFits& fits)
{
    Font step = font;
    // For 12 pt that fits only at 10 or below, 12 and 11 fail and 10 is returned. Fitting nowhere,
    // it returns 8 without testing 8; a font already below 8 is returned unchanged.
    while (step.sizePt - FontStepPt >= SmallestFontPt && !fits(step))
        step.sizePt -= FontStepPt;
    return step;
}

Image::Image(Form& form, std::string name, Box box, bool visible, std::string picture, Depicts depicts)
    : Visual(form, Kind::Image, std::move(name), NoIndex, box, visible, depicts)
    , Picture(std::move(picture))
{
}

// No depicts is passed, so a canvas always depicts Nothing.
Canvas::Canvas(Form& form, std::string name, Box box, bool visible, Colour back, std::string accessibleName)
    : Visual(form, Kind::Canvas, std::move(name), NoIndex, box, visible)
    , BackColor(back)
    , AccessibleName(std::move(accessibleName))
{
}

// Controls carry no index, and Visible starts true whatever the layout says.
Control::Control(Form& form, Kind kind, std::string name, Box box, bool enabled, int tabIndex)
    : Element(form, kind, std::move(name))
    , box(box)
    , TabIndex(tabIndex)
    , Enabled(*this, enabled)
    , Visible(*this, true)
{
}

CommandButton::CommandButton(Form& form, std::string name, Box box, std::string caption, bool enabled, int tabIndex)
    : Control(form, Kind::CommandButton, std::move(name), box, enabled, tabIndex)
    , Caption(*this, std::move(caption))
{
}

bool Control::takesInput() const
{
    return canTakeFocus() && !form().program().ended();
}

void CommandButton::press()
{
    if (!takesInput())
        return;
    // Focus moves before Click runs, so a handler that disables this button finds it focused and
    // Form::elementChanged passes the focus on.
    form().setFocus(*this);
    if (Click)
        Click();
}

Chooser::Chooser(Form& form, Kind kind, std::string name, Box box, int tabIndex, int value, std::string accessibleName)
    : Control(form, kind, std::move(name), box, true, tabIndex)
    , AccessibleName(std::move(accessibleName))
    , Value(*this, value)
{
}

void Chooser::userChose(int value)
{
    // Assigning Value also notifies the form, so the host redraws before Change runs.
    if (!takesInput() || value == Value)
        return;
    Value = value;
    if (Change)
        Change();
}

// std::clamp needs min <= max; with 0 to 10, a value of 12 becomes 10.
Slider::Slider(Form& form, std::string name, Box box, int tabIndex, int min, int max, int smallStep, int largeStep,
               int value, std::string accessibleName)
    : Chooser(form, Kind::Slider, std::move(name), box, tabIndex, std::clamp(value, min, max),
              std::move(accessibleName))
    , Min(min)
    , Max(max)
    , SmallStep(smallStep)
    , LargeStep(largeStep)
{
}

void Slider::choose(int value)
{
    userChose(std::clamp(value, Min, Max));
}

Choice::Choice(Form& form, std::string name, Box box, int tabIndex, std::vector<std::string> options, int value,
               std::string accessibleName)
    : Chooser(form, Kind::Choice, std::move(name), box, tabIndex, value, std::move(accessibleName))
    , Options(std::move(options))
{
}

void Choice::choose(int index)
{
    // An index outside the options, such as -1 or Options.size(), is ignored.
    if (index >= 0 && index < static_cast<int>(Options.size()))
        userChose(index);
}

Timer::Timer(Form& form, std::string name, int intervalMs)
    : Element(form, Kind::Timer, std::move(name))
    , Interval(intervalMs)
    , Enabled(*this, false)
{
}

Timer::~Timer()
{
    // Runs even for a timer never started or already stopped.
    form().program().clock().stop(*this);
}

void Timer::fire()
{
    if (Tick)
        Tick();
}

void Timer::changed()
{
    Clock& clock = form().program().clock();
    // Not forwarded to Element::changed: the form and its host never hear of a timer. As Property
    // calls this only on a real change, enabling a running timer does not restart it.
    if (Enabled)
        clock.start(*this);
    else
        clock.stop(*this);
}

} // namespace runtime
