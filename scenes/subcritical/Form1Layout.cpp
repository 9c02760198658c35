#include "scenes/subcritical/Form1Layout.h"

#include "core/text/Text.h"
#include "scenes/common/Fonts.h"
#include "scenes/common/Nuclei.h"

#include <array>

namespace scenes {

namespace {

using namespace runtime;

// clang-format off
constexpr std::array Buttons{
    //           name        caption       Left  Top   Width Height enabled TabIndex
    // TRANSLATORS: Each button is 65 pixels wide (Ende 73) in 11-pixel type: one short word.
    ButtonLayout{"Command1", N_("Start"),  {2640, 9120,  975, 495}, true,  0},
    // TRANSLATORS: Leads on to the second window.
    ButtonLayout{"Command2", N_("Weiter"), {4320, 9120,  975, 495}, false, 1},
    // TRANSLATORS: Ends the program.
    ButtonLayout{"Command3", N_("Ende"),   {5880, 9120, 1095, 495}, false, 2},
};

constexpr std::array Timers{
    TimerLayout{"Timer1", 100},
    TimerLayout{"Timer2", 100},
};

constexpr std::array Labels{
    //          name      Left   Top   Width  Height visible font      BackColor    ForeColor
    LabelLayout{"Label5", {  360,  240, 5655, 1455}, true,  Title,    ButtonFace,  ButtonText,
                // TRANSLATORS: The headline, 24-point bold in a box of 377 x 97 pixels. Here and in the explanations'
                // boxes, a text the box cannot hold is set a size smaller: keep each about as long as the German.
                N_("Wenig spaltbares Material"), Depicts::Headline},
    LabelLayout{"Label1", {11160, 2520, 1455,  375}, true,  Text,     ButtonFace,  ButtonText,
                // TRANSLATORS: Names the red circles, in a box of one line, 97 pixels wide.
                N_("U-235-Kerne")},
    LabelLayout{"Label2", {  240, 3120, 3735, 1335}, false, Text,     CaptionText, Blue,
                N_("Ein Atomkern zerfällt entweder spontan oder durch Neutroneneinfang und setzt dabei 2 oder 3 "
                   "Neutronen frei.")},
    LabelLayout{"Label3", {  960, 6840, 5535,  975}, false, Text,     CaptionText, Blue,
                N_("Diese fliegen auseinander und können auf ihrem Weg mit anderen Urankernen zusammenstoßen und "
                   "weitere Kernspaltungen auslösen.")},
    LabelLayout{"Label4", { 6600,  960, 5175, 1455}, false, Emphasis, CaptionText, Blue,
                N_("Wenn zuwenig spaltbares Material vorhanden ist wie hier, entweichen jedoch die meisten Neutronen "
                   "einfach - es kommt zu keiner Spaltkaskade!")},
};

constexpr std::array Shapes{
    // Nuclei
    //          name       Left   Top   Width        Height        visible FillColor  depicts
    ShapeLayout{"Shape1",  { 4560, 4080, NucleusSize, NucleusSize}, true,  IntactNucleus, Depicts::Nucleus},
    ShapeLayout{"Shape2",  { 8280, 3000, NucleusSize, NucleusSize}, true,  IntactNucleus, Depicts::Nucleus},
    ShapeLayout{"Shape3",  { 4680, 6000, NucleusSize, NucleusSize}, true,  IntactNucleus, Depicts::Nucleus},
    ShapeLayout{"Shape4",  { 6840, 4560, NucleusSize, NucleusSize}, true,  IntactNucleus, Depicts::Nucleus},
    ShapeLayout{"Shape5",  { 9600, 4560, NucleusSize, NucleusSize}, true,  IntactNucleus, Depicts::Nucleus},
    ShapeLayout{"Shape6",  {10200, 6840, NucleusSize, NucleusSize}, true,  IntactNucleus, Depicts::Nucleus},
    ShapeLayout{"Shape7",  { 6000, 3120, NucleusSize, NucleusSize}, true,  IntactNucleus, Depicts::Nucleus},
    ShapeLayout{"Shape8",  { 8520, 5760, NucleusSize, NucleusSize}, true,  IntactNucleus, Depicts::Nucleus},
    ShapeLayout{"Shape9",  { 6720, 6720, NucleusSize, NucleusSize}, true,  IntactNucleus, Depicts::Nucleus},
    ShapeLayout{"Shape10", {10320, 2640, NucleusSize, NucleusSize}, true,  IntactNucleus, Depicts::Nucleus},
    // Neutrons
    ShapeLayout{"Shape11", { 6960, 4800, NeutronSize, NeutronSize}, false, Neutron, Depicts::Neutron, 0},
    ShapeLayout{"Shape12", { 6960, 4680, NeutronSize, NeutronSize}, false, Neutron, Depicts::Neutron},
    ShapeLayout{"Shape13", { 7080, 4800, NeutronSize, NeutronSize}, false, Neutron, Depicts::Neutron},
    ShapeLayout{"Shape14", { 6840, 6840,         255, NeutronSize}, false, Neutron, Depicts::Neutron},
    ShapeLayout{"Shape15", { 6720, 6960,         375, NeutronSize}, false, Neutron, Depicts::Neutron},
    ShapeLayout{"Shape16", { 6960, 6960, NeutronSize, NeutronSize}, false, Neutron, Depicts::Neutron},
};

// Topmost first: the labels cover the neutrons, the neutrons cover the nuclei.
constexpr auto Stacking = std::to_array<std::string_view>({
    "Label5",  "Label4",  "Label3",  "Label2",  "Label1",  "Shape16", "Shape15",
    "Shape14", "Shape13", "Shape12", "Shape11(0)", "Shape10", "Shape9",  "Shape8",
    "Shape7",  "Shape6",  "Shape5",  "Shape4",  "Shape3",  "Shape2",  "Shape1",
});
// clang-format on

} // namespace

const runtime::FormLayout Form1Layout{
    .name = "Form1",
    // TRANSLATORS: The window's title.
    .caption = N_("Unterkritische Masse - keine Spaltkaskade möglich"),
    .clientWidth = 13200,
    .clientHeight = 11475,
    .buttons = Buttons,
    .timers = Timers,
    .labels = Labels,
    .shapes = Shapes,
    .images = {},
    .stacking = Stacking,
};

} // namespace scenes
