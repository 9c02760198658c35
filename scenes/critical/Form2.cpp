/*
 * Runs the critical-mass animation with two timers that share state only through the counters k
 * and l and their Enabled flags. Command1 resets both counters, hides every neutron and the
 * photograph, turns all nineteen splittable nuclei back to intact and starts Timer1. Timer1 moves
 * the three first-fission neutrons. On its seventh tick two of them vanish into nuclei and it
 * enables Timer2, yet it keeps running with Shape14 until tick 20. Timer2 moves six cascade
 * neutrons and splits nuclei in waves; on tick 24 it shows the photograph and stops itself.
 */
#include "scenes/critical/Form2.h"

#include "core/text/Text.h"
#include "scenes/common/Nuclei.h"
#include "scenes/critical/Form2Layout.h"

namespace scenes {

namespace {

// Ticks of Timer1: the neutrons appear, two of them vanish into nuclei and start the cascade, Timer1 stops.
constexpr int NeutronsAppearTick = 3;
// Both timers run together from this tick until Timer1 reaches FirstFissionEndTick.
constexpr int CascadeTick = 7;
constexpr int FirstFissionEndTick = 20;
// Ticks of Timer2: the waves of the cascade and the photograph.
constexpr int Shape28Tick = 12;
// Each wave tick is distinct, so the order of the checks in Timer2_Timer does not matter. Shape28
// splits at 12, before Shape10 at 16.
constexpr int Shape10Tick = 16;
constexpr int Shape6Tick = 19;
constexpr int FirstWaveTick = 20;
constexpr int SecondWaveTick = 22;
constexpr int ThirdWaveTick = 23;
constexpr int PhotographTick = 24;

} // namespace

// Each reference is bound once by its Form2Layout name, so a renamed layout entry must be renamed
// here too.
Form2::Form2(runtime::Program& program)
    : runtime::Form(program, Form2Layout)
    , Command1(button("Command1"))
    , Command2(button("Command2"))
    , Command3(button("Command3"))
    , Timer1(timer("Timer1"))
    , Timer2(timer("Timer2"))
    , Image1(image("Image1"))
    , Shape1(shape("Shape1"))
    , Shape4(shape("Shape4"))
    , Shape6(shape("Shape6"))
    , Shape9(shape("Shape9"))
    , Shape10(shape("Shape10"))
    , Shape17(shape("Shape17"))
    , Shape18(shape("Shape18"))
    , Shape20(shape("Shape20"))
    , Shape21(shape("Shape21"))
    , Shape22(shape("Shape22"))
    , Shape23(shape("Shape23"))
    , Shape24(shape("Shape24"))
    , Shape26(shape("Shape26"))
    , Shape28(shape("Shape28"))
    , Shape35(shape("Shape35"))
    , Shape37(shape("Shape37"))
    , Shape38(shape("Shape38"))
    , Shape39(shape("Shape39"))
    , Shape40(shape("Shape40"))
    , Shape14(shape("Shape14"))
    , Shape15(shape("Shape15"))
    , Shape16(shape("Shape16"))
    , Shape41(shape("Shape41"))
    , Shape42(shape("Shape42"))
    , Shape43(shape("Shape43"))
    , Shape44(shape("Shape44"))
    , Shape45(shape("Shape45"))
    , Shape46(shape("Shape46"))
{
    // Only Command1 and the two timers get handlers; Command2 and Command3 have none in this
    // class.
    Command1.Click = [this] { Command1_Click(); };
    Timer1.Tick = [this] { Timer1_Timer(); };
    Timer2.Tick = [this] { Timer2_Timer(); };
}

std::array<runtime::Shape*, 6> Form2::cascadeNeutrons()
{
    return {&Shape41, &Shape42, &Shape43, &Shape44, &Shape45, &Shape46};
}

void Form2::Command1_Click()
{
    // Zeroing both counters and stopping Timer2 means that Nochmal during a run restarts from the
    // first tick instead of continuing. The nucleus list below covers every nucleus that either
    // timer splits.
    k = 0;
    l = 0;
    Timer1.Enabled = true;
    Timer2.Enabled = false;
    Command1.Caption = std::string(text::tr("Nochmal"));
    Command3.Enabled = true;
    Image1.Visible = false;
    for (runtime::Shape* neutron : {&Shape14, &Shape15, &Shape16})
        neutron->Visible = false;
    for (runtime::Shape* neutron : cascadeNeutrons())
        neutron->Visible = false;
    for (runtime::Shape* nucleus :
         {&Shape21, &Shape10, &Shape28, &Shape6, &Shape4, &Shape39, &Shape18, &Shape20, &Shape35, &Shape38, &Shape1,
          &Shape23, &Shape24, &Shape22, &Shape17, &Shape37, &Shape40, &Shape9, &Shape26})
        showNucleus(*nucleus, false);
}

// The first fission: Shape21 splits; Shape15 and Shape16 fly into Shape9 and Shape26 and start the cascade.
void Form2::Timer1_Timer()
{
    // Incremented first, so the first tick sees k = 1. The neutrons are placed on ticks 1 and 2
    // but stay hidden until tick 3.
    k = static_cast<std::int16_t>(k + 1);
    if (k == NeutronsAppearTick) {
        Shape14.Visible = true;
        Shape15.Visible = true;
        Shape16.Visible = true;
    }
    showNucleus(Shape21, true);
    // Worked through for k = 7: Shape15 reaches (7500 - 210, 5500 + 1400) = (7290, 6900),
    // overlapping Shape9's box from (7320, 6480). Shape16 reaches (8130, 4450), inside Shape26's
    // box from (7920, 4320). The block below then hides both.
    Shape14.Left = 7500 + 40 * k;
    Shape14.Top = 5500 + 80 * k;
    Shape15.Left = 7500 - 30 * k;
    Shape15.Top = 5500 + 200 * k;
    Shape16.Left = 7500 + 90 * k;
    Shape16.Top = 5500 - 150 * k;
    if (k == CascadeTick) {
        Shape15.Visible = false;
        Shape16.Visible = false;
        Timer2.Enabled = true;
    }
    // Timer1 rewinds k and stops itself here, hiding Shape14 along with the two neutrons already
    // gone.
    if (k == FirstFissionEndTick) {
        k = 0;
        Shape14.Visible = false;
        Shape15.Visible = false;
        Shape16.Visible = false;
        Timer1.Enabled = false;
    }
}

// The cascade: six neutrons fly out of Shape26 and Shape9, nuclei split in
// waves, and at the end the photograph covers the whole window.
void Form2::Timer2_Timer()
{
    // Like k, l is incremented before use. Shape26 and Shape9 are marked split on every tick,
    // which changes nothing after the first.
    l = static_cast<std::int16_t>(l + 1);
    showNucleus(Shape26, true);
    showNucleus(Shape9, true);
    // Three neutrons start from (8200, 4500), by Shape26, and three from (7100, 7200), by Shape9.
    // For l = 16, Shape43 stands at (8200 + 1440, 4500 - 1600) = (9640, 2900), over Shape10's box
    // from (9600, 2520); that is the tick on which Shape10 splits.
    Shape41.Left = 8200 + 75 * l;
    Shape41.Top = 4500 + 120 * l;
    Shape42.Left = 8200 + 10 * l;
    Shape42.Top = 4500 + 300 * l;
    Shape43.Left = 8200 + 90 * l;
    Shape43.Top = 4500 - 100 * l;
    Shape44.Left = 7100 - 75 * l;
    Shape44.Top = 7200 - 120 * l;
    Shape45.Left = 7100 - 10 * l;
    Shape45.Top = 7200 - 300 * l;
    Shape46.Left = 7100 + 90 * l;
    Shape46.Top = 7200 - 10 * l;
    // The layout starts these neutrons hidden, so this shows them from Timer2's first tick.
    for (runtime::Shape* neutron : cascadeNeutrons())
        neutron->Visible = true;

    if (l == Shape10Tick) {
        showNucleus(Shape10, true);
        Shape43.Visible = false;
    }
    if (l == Shape28Tick) {
        showNucleus(Shape28, true);
        Shape42.Visible = false;
    }
    if (l == Shape6Tick) {
        Shape41.Visible = false;
        showNucleus(Shape6, true);
    }
    // The three waves split four, five and four more nuclei, at ticks 20, 22 and 23.
    if (l == FirstWaveTick) {
        for (runtime::Shape* neutron : cascadeNeutrons())
            neutron->Visible = false;
        for (runtime::Shape* nucleus : {&Shape4, &Shape39, &Shape18, &Shape20})
            showNucleus(*nucleus, true);
    }
    if (l == SecondWaveTick) {
        for (runtime::Shape* nucleus : {&Shape35, &Shape38, &Shape1, &Shape23, &Shape24})
            showNucleus(*nucleus, true);
    }
    if (l == ThirdWaveTick) {
        for (runtime::Shape* nucleus : {&Shape22, &Shape17, &Shape37, &Shape40})
            showNucleus(*nucleus, true);
    }
    // The photograph is stretched from the origin to the form's Width and Height. Being first in
    // Form2Layout's stacking, it covers every shape and label. Command2 is hidden and Timer2 stops
    // itself, so l ends at 24.
    if (l == PhotographTick) {
        Image1.Visible = true;
        Image1.Top = 0;
        Image1.Left = 0;
        Image1.Height = Height();
        Image1.Width = Width();
        Command2.Visible = false;
        Timer2.Enabled = false;
    }
}

} // namespace scenes
