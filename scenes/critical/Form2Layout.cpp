/*
 * Describes the critical window's starting state: three buttons, two timers, two labels,
 * thirty-four nuclei, nine neutrons and the explosion photograph, all placed in twips. Form2 binds
 * to these entries by name and changes only nineteen of the nuclei. The other fifteen nuclei stay
 * intact as a backdrop. The tab indexes run against the buttons' left-to-right order: Command3 is
 * 0, Command2 is 1 and Command1 is 2.
 */
#include "scenes/critical/Form2Layout.h"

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
    ButtonLayout{"Command1", N_("Start"),  {2280, 8880,  975, 495}, true,  2},
    ButtonLayout{"Command2", N_("Weiter"), {3960, 8880,  975, 495}, false, 1},
    ButtonLayout{"Command3", N_("Ende"),   {5520, 8880, 1095, 495}, false, 0},
};

// Timer1 fires every 250 and Timer2 every 200. Once Timer2 starts at Timer1's seventh tick, the
// cascade therefore advances faster than the first fission.
constexpr std::array Timers{
    TimerLayout{"Timer1", 250},
    TimerLayout{"Timer2", 200},
};

// Both labels lie above the nuclei's area: Label5 ends at 240 + 1815 = 2055 and Label3 at 360 +
// 1815 = 2175, while the highest nuclei start at 2520. Placing the labels beneath all shapes
// therefore hides none of their text.
constexpr std::array Labels{
    //          name      Left   Top  Width  Height visible font      BackColor      ForeColor
    LabelLayout{"Label5", { 240, 240, 5655, 1815}, true,  Title,    ButtonFace,    ButtonText,
                // TRANSLATORS: The headline of the second window, 24-point bold in a box of 377 x 121 pixels.
                N_("Kritische Masse überschritten - die Spaltkaskade"), Depicts::Headline},
    LabelLayout{"Label3", {6240, 360, 6735, 1815}, true,  Emphasis, HighlightText, ButtonText,
                N_("Hier ist eine deutlich größere Menge an spaltbarem Uran vorhanden. Damit steigt die "
                   "Wahrscheinlichkeit stark an, dass ein freigesetztes Neutron auf einen anderen Kern prallt und "
                   "diesen spaltet. Die Spaltkaskade setzt ein!")},
};

// Nuclei use NucleusSize boxes except Shape40, which is 500 by 500. The first-fission neutrons
// share one start point, (7500, 5500), which Timer1 overwrites each tick. Shape14 and Shape15 are
// wider than NeutronSize, at 255 and 375. Shape14 is filled with WindowText rather than Neutron.
constexpr std::array Shapes{
    // Nuclei
    //          name       Left   Top   Width        Height        visible FillColor  depicts
    ShapeLayout{"Shape1",  { 5280, 4200, NucleusSize, NucleusSize}, true,  IntactNucleus, Depicts::Nucleus},
    ShapeLayout{"Shape2",  { 7920, 2760, NucleusSize, NucleusSize}, true,  IntactNucleus, Depicts::Nucleus},
    ShapeLayout{"Shape3",  { 4320, 5760, NucleusSize, NucleusSize}, true,  IntactNucleus, Depicts::Nucleus},
    ShapeLayout{"Shape4",  { 6480, 4320, NucleusSize, NucleusSize}, true,  IntactNucleus, Depicts::Nucleus},
    ShapeLayout{"Shape5",  { 9240, 3720, NucleusSize, NucleusSize}, true,  IntactNucleus, Depicts::Nucleus},
    ShapeLayout{"Shape6",  { 9480, 6840, NucleusSize, NucleusSize}, true,  IntactNucleus, Depicts::Nucleus},
    ShapeLayout{"Shape7",  { 5880, 3000, NucleusSize, NucleusSize}, true,  IntactNucleus, Depicts::Nucleus},
    ShapeLayout{"Shape8",  { 8400, 6000, NucleusSize, NucleusSize}, true,  IntactNucleus, Depicts::Nucleus},
    ShapeLayout{"Shape9",  { 7320, 6480, NucleusSize, NucleusSize}, true,  IntactNucleus, Depicts::Nucleus},
    ShapeLayout{"Shape10", { 9600, 2520, NucleusSize, NucleusSize}, true,  IntactNucleus, Depicts::Nucleus},
    ShapeLayout{"Shape17", { 3960, 2520, NucleusSize, NucleusSize}, true,  IntactNucleus, Depicts::Nucleus},
    ShapeLayout{"Shape18", { 3720, 4680, NucleusSize, NucleusSize}, true,  IntactNucleus, Depicts::Nucleus},
    ShapeLayout{"Shape19", { 5400, 7200, NucleusSize, NucleusSize}, true,  IntactNucleus, Depicts::Nucleus},
    ShapeLayout{"Shape20", { 5520, 5280, NucleusSize, NucleusSize}, true,  IntactNucleus, Depicts::Nucleus},
    ShapeLayout{"Shape21", { 7320, 5400, NucleusSize, NucleusSize}, true,  IntactNucleus, Depicts::Nucleus},
    ShapeLayout{"Shape22", { 3000, 3720, NucleusSize, NucleusSize}, true,  IntactNucleus, Depicts::Nucleus},
    ShapeLayout{"Shape23", { 3000, 5640, NucleusSize, NucleusSize}, true,  IntactNucleus, Depicts::Nucleus},
    ShapeLayout{"Shape24", { 3840, 6600, NucleusSize, NucleusSize}, true,  IntactNucleus, Depicts::Nucleus},
    ShapeLayout{"Shape25", { 6960, 3360, NucleusSize, NucleusSize}, true,  IntactNucleus, Depicts::Nucleus},
    ShapeLayout{"Shape26", { 7920, 4320, NucleusSize, NucleusSize}, true,  IntactNucleus, Depicts::Nucleus},
    ShapeLayout{"Shape27", { 9120, 5160, NucleusSize, NucleusSize}, true,  IntactNucleus, Depicts::Nucleus},
    ShapeLayout{"Shape28", { 8160, 7560, NucleusSize, NucleusSize}, true,  IntactNucleus, Depicts::Nucleus},
    ShapeLayout{"Shape29", {10680, 2880, NucleusSize, NucleusSize}, true,  IntactNucleus, Depicts::Nucleus},
    ShapeLayout{"Shape30", {11160, 3840, NucleusSize, NucleusSize}, true,  IntactNucleus, Depicts::Nucleus},
    ShapeLayout{"Shape31", {10200, 4560, NucleusSize, NucleusSize}, true,  IntactNucleus, Depicts::Nucleus},
    ShapeLayout{"Shape32", { 5880, 6240, NucleusSize, NucleusSize}, true,  IntactNucleus, Depicts::Nucleus},
    ShapeLayout{"Shape33", {11400, 6480, NucleusSize, NucleusSize}, true,  IntactNucleus, Depicts::Nucleus},
    ShapeLayout{"Shape34", {10680, 7560, NucleusSize, NucleusSize}, true,  IntactNucleus, Depicts::Nucleus},
    ShapeLayout{"Shape35", {12240, 2760, NucleusSize, NucleusSize}, true,  IntactNucleus, Depicts::Nucleus},
    ShapeLayout{"Shape36", {12240, 4320, NucleusSize, NucleusSize}, true,  IntactNucleus, Depicts::Nucleus},
    ShapeLayout{"Shape37", {10440, 5760, NucleusSize, NucleusSize}, true,  IntactNucleus, Depicts::Nucleus},
    ShapeLayout{"Shape38", {11520, 5160, NucleusSize, NucleusSize}, true,  IntactNucleus, Depicts::Nucleus},
    ShapeLayout{"Shape39", { 4560, 3360, NucleusSize, NucleusSize}, true,  IntactNucleus, Depicts::Nucleus},
    ShapeLayout{"Shape40", {12120, 7320,         500,         500}, true,  IntactNucleus, Depicts::Nucleus},
    // Neutrons of the first fission
    ShapeLayout{"Shape14", { 7500, 5500,         255, NeutronSize}, false, WindowText, Depicts::Neutron},
    ShapeLayout{"Shape15", { 7500, 5500,         375, NeutronSize}, false, Neutron, Depicts::Neutron},
    ShapeLayout{"Shape16", { 7500, 5500, NeutronSize, NeutronSize}, false, Neutron, Depicts::Neutron},
    // Neutrons of the cascade, parked in the left margin until their first tick places them
    ShapeLayout{"Shape41", {  840, 2520, NeutronSize, NeutronSize}, false, Neutron, Depicts::Neutron},
    ShapeLayout{"Shape42", {  840, 3000, NeutronSize, NeutronSize}, false, Neutron, Depicts::Neutron},
    ShapeLayout{"Shape43", {  840, 3480, NeutronSize, NeutronSize}, false, Neutron, Depicts::Neutron},
    ShapeLayout{"Shape44", { 1440, 2520, NeutronSize, NeutronSize}, false, Neutron, Depicts::Neutron},
    ShapeLayout{"Shape45", { 1440, 3000, NeutronSize, NeutronSize}, false, Neutron, Depicts::Neutron},
    ShapeLayout{"Shape46", { 1440, 3600, NeutronSize, NeutronSize}, false, Neutron, Depicts::Neutron},
};

// The photograph starts hidden in a small box below the nuclei. Form2 moves it to (0, 0) and
// stretches it to the form on the same tick it shows it, so the box given here is replaced
// whenever it appears. ExplosionPicture names the picture file.
constexpr std::array Images{
    ImageLayout{"Image1", {8040, 8640, 3255, 1335}, false, ExplosionPicture, Depicts::Photograph},
};

// Topmost first: the photograph covers everything; the first-fission neutrons
// pass beneath the nuclei, the cascade neutrons over them; both labels lie beneath all shapes.
constexpr auto Stacking = std::to_array<std::string_view>({
    "Image1",
    "Shape46", "Shape45", "Shape44", "Shape43", "Shape42", "Shape41",
    "Shape40", "Shape39", "Shape38", "Shape37", "Shape36", "Shape35", "Shape34", "Shape33", "Shape32",
    "Shape31", "Shape30", "Shape29", "Shape28", "Shape27", "Shape26", "Shape25", "Shape24", "Shape23",
    "Shape22", "Shape21", "Shape20", "Shape19", "Shape18", "Shape17",
    "Shape1", "Shape2", "Shape3", "Shape4", "Shape5", "Shape6", "Shape7", "Shape8", "Shape9", "Shape10",
    "Shape14", "Shape15", "Shape16",
    "Label3",
    "Label5",
});
// clang-format on

} // namespace

// The client size is given in twips directly, 13410 by 11385. The buttons' row, ending at 8880 +
// 495 = 9375, and the photograph's box, ending at 8640 + 1335 = 9975, both fit inside it.
// Canvases, sliders and choices are left out, unlike the reactor window's layout.
const runtime::FormLayout Form2Layout{
    .name = "Form2",
    // TRANSLATORS: The window's title.
    .caption = N_("Kritische Masse - die Spaltkaskade setzt ein"),
    .clientWidth = 13410,
    .clientHeight = 11385,
    .buttons = Buttons,
    .timers = Timers,
    .labels = Labels,
    .shapes = Shapes,
    .images = Images,
    .stacking = Stacking,
};

} // namespace scenes
