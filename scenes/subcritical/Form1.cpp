#include "scenes/subcritical/Form1.h"

#include "core/runtime/Program.h"
#include "core/text/Text.h"
#include "scenes/common/Nuclei.h"
#include "scenes/subcritical/Form1Layout.h"

#include <cmath>
#include <cstdlib>

namespace scenes {

namespace {

// Shape12 hits Shape9 when their top-left corners are closer than this, in twips.
constexpr float HitDistance = 350;
// Each timer stops itself on this tick.
constexpr int LastTick = 100;
constexpr int Label2Tick = 5;
constexpr int Label3Tick = 35;
constexpr int Label4Tick = 50;

} // namespace

Form1::Form1(runtime::Program& program)
    : runtime::Form(program, Form1Layout)
    , Command1(button("Command1"))
    , Command2(button("Command2"))
    , Command3(button("Command3"))
    , Timer1(timer("Timer1"))
    , Timer2(timer("Timer2"))
    , Label1(label("Label1"))
    , Label2(label("Label2"))
    , Label3(label("Label3"))
    , Label4(label("Label4"))
    , Label5(label("Label5"))
    , Shape4(shape("Shape4"))
    , Shape9(shape("Shape9"))
    , Shape11(shape("Shape11", 0))
    , Shape12(shape("Shape12"))
    , Shape13(shape("Shape13"))
    , Shape14(shape("Shape14"))
    , Shape15(shape("Shape15"))
    , Shape16(shape("Shape16"))
{
    Command1.Click = [this] { Command1_Click(); };
    Timer1.Tick = [this] { Timer1_Timer(); };
    Timer2.Tick = [this] { Timer2_Timer(); };
    for (std::size_t n = 0; n < m_firstNeutronBoxes.size(); ++n)
        m_firstNeutronBoxes[n] = firstNeutrons()[n]->box();
}

std::array<runtime::Shape*, 3> Form1::firstNeutrons()
{
    return {&Shape11, &Shape12, &Shape13};
}

void Form1::Command1_Click()
{
    i = 0;
    j = 0;
    Label2.Visible = false;
    Label3.Visible = false;
    Label4.Visible = false;
    Timer1.Enabled = true;
    Timer2.Enabled = false;
    Shape11.Visible = true;
    Shape12.Visible = true;
    Shape13.Visible = true;
    Shape14.Visible = false;
    Shape15.Visible = false;
    Shape16.Visible = false;
    showNucleus(Shape4, false);
    showNucleus(Shape9, false);
    // TRANSLATORS: The Start button's caption once pressed: starts the animation again. One short word.
    Command1.Caption = std::string(text::tr("Nochmal"));
    Command2.Enabled = true;
    Command3.Enabled = true;
    // Running, the first tick moves the neutrons on at once. Paused, the scene stays as Start left it until the
    // teacher steps on, so it shows them where every run starts, not where the last one left them.
    if (program().clock().paused()) {
        for (std::size_t n = 0; n < m_firstNeutronBoxes.size(); ++n) {
            firstNeutrons()[n]->Left = m_firstNeutronBoxes[n].Left;
            firstNeutrons()[n]->Top = m_firstNeutronBoxes[n].Top;
        }
    }
}

// The first fission: Shape4 splits and its three neutrons fly apart; Shape12 heads for Shape9.
void Form1::Timer1_Timer()
{
    showNucleus(Shape4, true);
    Shape11.Left = 7000 + 20 * i;
    Shape11.Top = 4700 + 45 * i;
    Shape12.Left = 7000 - 5 * i;
    Shape12.Top = 4700 + 65 * i;
    Shape13.Left = 7000 + 30 * i;
    Shape13.Top = 4700 - 70 * i;

    deltax = std::abs(Shape12.Left - Shape9.Left);
    deltay = std::abs(Shape12.Top - Shape9.Top);
    // The squares and their sum in single precision, the root in double, rounded back to single.
    Abstand = static_cast<float>(std::sqrt(static_cast<double>(deltax * deltax + deltay * deltay)));
    if (Abstand < HitDistance) {
        Timer2.Enabled = true;
        showNucleus(Shape9, true);
        Shape12.Visible = false;
    }

    i = static_cast<std::int16_t>(i + 1);
    if (i == Label2Tick)
        Label2.Visible = true;
    if (i == Label3Tick)
        Label3.Visible = true;
    if (i == LastTick) {
        i = 0;
        Shape11.Visible = false;
        Shape12.Visible = false;
        Shape13.Visible = false;
        Command2.Enabled = true;
        Timer1.Enabled = false;
    }
}

// The second fission: Shape9's three neutrons fly off without meeting another nucleus.
void Form1::Timer2_Timer()
{
    Shape16.Visible = true;
    Shape16.Left = 6900 + 30 * j;
    Shape16.Top = 7000 - 50 * j;
    Shape14.Visible = true;
    Shape14.Left = 6900 + 30 * j;
    Shape14.Top = 7000 + 30 * j;
    Shape15.Visible = true;
    Shape15.Left = 6900 - 50 * j;
    Shape15.Top = 7000 - 40 * j;

    j = static_cast<std::int16_t>(j + 1);
    if (j == Label4Tick)
        Label4.Visible = true;
    if (j == LastTick) {
        Timer2.Enabled = false;
        Timer1.Enabled = false;
        Command2.Enabled = true;
        Shape16.Visible = false;
        Shape15.Visible = false;
        Shape14.Visible = false;
        j = 0;
    }
}

} // namespace scenes
