/*
 * Describes the reactor window's starting state as constant tables of buttons, one slider, two
 * choices, one timer, labels and canvases, gathered into the single FormLayout that the header
 * exports. Each control carries a name that code can look it up by, as Form2 does with
 * button("Command1"). Labels with empty captions get their text later. Boxes are in logical pixels
 * through px, but the client size is converted to twips, so the two units must not be mixed.
 * Strings wrapped in N_ are only marked for translation here, not translated.
 */
#include "reactor/window/WindowLayout.h"

#include "core/text/Text.h"
#include "reactor/model/Core.h"
#include "reactor/model/Setup.h"
#include "scenes/common/Fonts.h"

#include <array>

namespace reactor {

namespace {

using namespace runtime;

// The window is laid out in logical pixels.
constexpr auto& px = pixelBox;

// Size 8 with the flag off, against the 12 of scenes::Text. It is used only for the five notes
// from FuelNote to ModelNote and for the Seed line.
constexpr runtime::Font Small{8, false};
// Used only as ScramReason's ForeColor. Every other label uses ButtonText, except State, which
// uses Blue.
constexpr Colour Red = 0x0000C0;

// clang-format off
constexpr std::array Buttons{
    //           name           caption                       box                      enabled TabIndex
    ButtonLayout{"Start",       "Start",                      px( 636, 16,  86, 33), true,   0},
    ButtonLayout{"Scram",       N_("Schnellabschaltung"),     px( 732, 16, 150, 33), false,  1},
    ButtonLayout{"AutoControl", N_("Regelung"),               px( 892, 16, 100, 33), true,   2},
    ButtonLayout{"End",         "Ende",                       px(1162, 16,  82, 33), true,   3},
    ButtonLayout{"Save",        N_("Verlauf speichern …"),    px(1084, 98, 160, 30), false,  6},
};

// The range is RodsPercent's own min and max, so the slider cannot hold a value outside them; the
// small step is 1 and the large step 10. Tab indexes follow the rows, not the tables: Start 0,
// Scram 1, AutoControl 2, End 3, this slider 4, ModeratorChoice 5, Save 6, DelayedChoice 7.
constexpr std::array Sliders{
    //           name          box                     TabIndex min             max             small large
    SliderLayout{"RodsSlider", px(792, 60, 200, 28), 4,       RodsPercent.min, RodsPercent.max, 1,    10,
                 N_("Steuerstäbe: wie weit sie eingefahren werden sollen, in Prozent")},
};

// The option captions of the two choices, in the order each choice lists them. Each caption is
// marked for translation on its own.
constexpr auto ModeratorNames = std::to_array<std::string_view>({N_("Wasser"), N_("ohne")});
constexpr auto DelayedNames = std::to_array<std::string_view>({N_("mit"), N_("ohne")});
constexpr std::array Choices{
    //           name               box                     TabIndex options         accessibleName
    ChoiceLayout{"ModeratorChoice", px(812, 100, 108, 28), 5,       ModeratorNames, N_("Moderator zwischen den Brennstäben")},
    ChoiceLayout{"DelayedChoice",   px(812, 134, 108, 28), 7,       DelayedNames,   N_("Verzögerte Neutronen")},
};

// Ticks at Core::TickMs, so one timer tick lasts as long as the model's step constant says.
constexpr std::array Timers{
    TimerLayout{"StepTimer", Core::TickMs},
};

// What the model exaggerates or leaves out, each in a line of its own beside the readouts. The lines that carry the
// model's numbers are written by the window.
constexpr const char* FuelText
    = N_("Brennstäbe mit 10 % Uran-235 (rot) unter Uran-238 (violett); Brennstoff für Kraftwerke hat 3 bis 5 %.");
// The directive stops xgettext from reading the "%" in "3 %" as a printf conversion.
constexpr const char* ModeratorText
    // xgettext:no-c-format
    = N_("Warum Wasser? Es bremst die Neutronen, und langsame Neutronen spalten Uran-235 viel leichter als schnelle: "
         "darum reichen hier wenige Prozent Uran-235, während im Experiment mit schnellen Neutronen 3 % nie eine "
         "Kettenreaktion tragen.");
constexpr const char* ModelText
    = N_("Vereinfacht: ein ebener Ausschnitt, ringsum mehr vom selben Kern; Neutronen sind schnell oder langsam; "
         "Wasser bremst sie nur; ein Steuerstab schluckt jedes Neutron; ein gespaltener Kern wird sofort ersetzt.");
// Starts as TaskNote's caption. The only other labels with fixed text among the notes are
// FuelNote, ModeratorNote and ModelNote.
constexpr const char* TaskText
    = N_("Halte die Leistung mit den Steuerstäben (Regler oder ↑ und ↓) bei der Nennleistung, so dass k ≈ 1 bleibt.");

// Every label from Power down starts at x 636 and is 608 wide, ending at 1244. That is the same
// right edge as End (1162 + 82) and Save (1084 + 160). Rows touch or leave small gaps; for
// example, State's 214 + 44 = 258 is where RodsStatus begins. ScramReason is the only label that
// starts hidden.
constexpr std::array Labels{
    //          name                box                     visible font              BackColor   ForeColor   caption
    LabelLayout{"RodsCaption",      px( 636,  64, 152, 22), true,  scenes::Text,     ButtonFace, ButtonText, N_("Steuerstäbe:")},
    LabelLayout{"RodsValue",        px(1000,  64,  84, 22), true,  scenes::Text,     ButtonFace, ButtonText, ""},
    LabelLayout{"ModeratorCaption", px( 636, 104, 172, 22), true,  scenes::Text,     ButtonFace, ButtonText, N_("Moderator:")},
    LabelLayout{"DelayedCaption",   px( 636, 138, 172, 22), true,  scenes::Text,     ButtonFace, ButtonText, N_("Verzögerte Neutronen:")},
    LabelLayout{"Power",            px( 636, 170, 608, 22), true,  scenes::Text,     ButtonFace, ButtonText, ""},
    LabelLayout{"Factor",           px( 636, 192, 608, 22), true,  scenes::Text,     ButtonFace, ButtonText, ""},
    LabelLayout{"State",            px( 636, 214, 608, 44), true,  scenes::Emphasis, CaptionText, Blue,      ""},
    LabelLayout{"RodsStatus",       px( 636, 258, 608, 22), true,  scenes::Text,     ButtonFace, ButtonText, ""},
    LabelLayout{"InFlight",         px( 636, 280, 608, 22), true,  scenes::Text,     ButtonFace, ButtonText, ""},
    LabelLayout{"ScramReason",      px( 636, 304, 608, 66), false, scenes::Emphasis, CaptionText, Red,       ""},
    LabelLayout{"TaskNote",         px( 636, 372, 608, 44), true,  scenes::Text,     ButtonFace, ButtonText, TaskText},
    LabelLayout{"FuelNote",         px( 636, 420, 608, 30), true,  Small,            ButtonFace, ButtonText, FuelText},
    LabelLayout{"DelayedNote",      px( 636, 452, 608, 44), true,  Small,            ButtonFace, ButtonText, ""},
    LabelLayout{"TimeScaleNote",    px( 636, 498, 608, 44), true,  Small,            ButtonFace, ButtonText, ""},
    LabelLayout{"ModeratorNote",    px( 636, 544, 608, 44), true,  Small,            ButtonFace, ButtonText, ModeratorText},
    LabelLayout{"ModelNote",        px( 636, 590, 608, 44), true,  Small,            ButtonFace, ButtonText, ModelText},
    LabelLayout{"Seed",             px( 636, 636, 608, 16), true,  Small,            ButtonFace, ButtonText, ""},
};

// The canvases fill the left column, x 16 to 616, leaving 20 pixels before the labels at 636. From
// top to bottom they span 16 to 436, 440 to 484 and 492 to 672, so History ends 16 above the
// client's 688.
constexpr std::array Canvases{
    //           name           box                    BackColor   accessibleName
    CanvasLayout{"CoreSection", px(16,  16, 600, 420), ButtonFace,
                 N_("Ausschnitt des Reaktorkerns: Brennstäbe, Wasser, Steuerstäbe und Neutronen")},
    CanvasLayout{"Legend",      px(16, 440, 600,  44), ButtonFace, N_("Legende")},
    CanvasLayout{"History",     px(16, 492, 600, 180), ButtonFace, N_("Verlauf: Leistung in der letzten Minute")},
};

// Topmost first; nothing overlaps.
constexpr auto Stacking = std::to_array<std::string_view>({
    "RodsCaption", "RodsValue", "ModeratorCaption", "DelayedCaption", "Power", "Factor", "State", "RodsStatus",
    "InFlight", "ScramReason", "TaskNote", "FuelNote", "DelayedNote", "TimeScaleNote", "ModeratorNote", "ModelNote",
    "Seed", "CoreSection", "Legend", "History",
});
// clang-format on

} // namespace

// The client size repeats the 16-pixel margin: 1244 + 16 = 1260 wide and 672 + 16 = 688 high. Both
// are multiplied by TwipsPerPixel because FormLayout takes twips, as Form2Layout's plain numbers
// show. Stacking names the 17 labels, then the 3 canvases; the buttons, slider and choices are not
// in it.
const runtime::FormLayout WindowLayout{
    .name = "Reaktor",
    .caption = N_("Reaktor – die gesteuerte Kettenreaktion"),
    .clientWidth = 1260 * TwipsPerPixel,
    .clientHeight = 688 * TwipsPerPixel,
    .buttons = Buttons,
    .timers = Timers,
    .labels = Labels,
    .shapes = {},
    .images = {},
    .stacking = Stacking,
    .canvases = Canvases,
    .sliders = Sliders,
    .choices = Choices,
    // Below the lines on the model, where nothing else lies.
    .badgeCorner = Corner::BottomRight,
    .extra = true,
};

} // namespace reactor
