/*
 * Builds the runtime's elements and gives them their behaviour. Each element holds its form and
 * reports changes to it through changed(); the property members are constructed with their owning
 * element. Pressing a command button takes the focus and then runs Click; a timer joins or leaves
 * the program's clock as Enabled changes and leaves it when destroyed. A label works out a font
 * that fits once and then keeps it.
 */
#include "Elements.h"

#include "Form.h"
#include "Program.h"

namespace rt {

Element::Element(Form& form, Kind kind, std::string name, int index)
    : m_form(form)
    , m_kind(kind)
    , m_name(std::move(name))
    , m_index(index)
{
}

std::string Element::qualifiedName() const
{
    // An element named Shape1 with index 2 is called Shape1(2); one without an index keeps its
    // bare name.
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

Label::Label(Form& form, std::string name, Box box, bool visible, std::string caption, rt::Font font, Colour back,
             Colour fore, Depicts depicts)
    : Visual(form, Kind::Label, std::move(name), NoIndex, box, visible, depicts)
    , Caption(std::move(caption))
    , Font(font)
    , BackColor(back)
    , ForeColor(fore)
{
}

const rt::Font& Label::drawnFont(const TextFits& fits) const
{
    // Worked out on the first call only; later calls ignore fits and return the kept font.
    if (!m_drawnFont)
        m_drawnFont = fittedFont(Font, fits);
    return *m_drawnFont;
}

Font fittedFont(const Font& font, const TextFits& fits)
{
    Font step = font;
    // Steps down while the next size stays at or above SmallestFontPt and the current size does
    // not fit; if no size fits, the smallest reachable size is returned, still not fitting.
    while (step.sizePt - FontStepPt >= SmallestFontPt && !fits(step))
        step.sizePt -= FontStepPt;
    return step;
}

Image::Image(Form& form, std::string name, Box box, bool visible, std::string picture, Depicts depicts)
    : Visual(form, Kind::Image, std::move(name), NoIndex, box, visible, depicts)
    , Picture(std::move(picture))
{
}

CommandButton::CommandButton(Form& form, std::string name, Box box, std::string caption, bool enabled, int tabIndex)
    : Element(form, Kind::CommandButton, std::move(name))
    , box(box)
    , TabIndex(tabIndex)
    , Caption(*this, std::move(caption))
    , Enabled(*this, enabled)
    , Visible(*this, true)
{
}

void CommandButton::press()
{
    // Focus is set before Click runs, so the handler sees this button focused.
    if (!canTakeFocus() || form().program().ended())
        return;
    form().setFocus(*this);
    if (Click)
        Click();
}

Timer::Timer(Form& form, std::string name, int intervalMs)
    : Element(form, Kind::Timer, std::move(name))
    , Interval(intervalMs)
    , Enabled(*this, false)
{
}

Timer::~Timer()
{
    // Leaving the clock here means it holds no entry for a destroyed timer.
    form().program().clock().stop(*this);
}

void Timer::fire()
{
    if (Tick)
        Tick();
}

// Enabled decides whether the timer is scheduled, in place of telling the form; since start
// ignores a running timer, enabling it twice does not move its schedule.
void Timer::changed()
{
    Clock& clock = form().program().clock();
    if (Enabled)
        clock.start(*this);
    else
        clock.stop(*this);
}

} // namespace rt
