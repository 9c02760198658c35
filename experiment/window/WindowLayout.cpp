#include "experiment/window/WindowLayout.h"

#include "core/text/Text.h"
#include "experiment/model/Run.h"
#include "experiment/model/Settings.h"
#include "experiment/window/Window.h"
#include "scenes/common/Fonts.h"

#include <array>

namespace experiment {

namespace {

using namespace runtime;

// The window is laid out in logical pixels.
constexpr auto& px = pixelBox;

constexpr runtime::Font Small{8, false};

// clang-format off
constexpr std::array Buttons{
    //           name         caption                box                    enabled TabIndex
    ButtonLayout{"Start",     "Start",               px( 620, 16, 120, 33), true,   0},
    ButtonLayout{"RunSeries", N_("Serie"),           px( 756, 16, 120, 33), true,   1},
    ButtonLayout{"Clear",     N_("Kurven löschen"),  px( 892, 16, 120, 33), false,  2},
    ButtonLayout{"Save",      N_("Speichern …"),     px(1028, 16, 120, 33), false,  3},
    ButtonLayout{"End",       "Ende",                px(1164, 16, 120, 33), true,   4},
};

constexpr std::array Sliders{
    //           name            box                    TabIndex min max smallStep largeStep accessibleName
    SliderLayout{"AmountSlider", px(700, 62, 250, 28), 5, Amount.min, Amount.max, 1, 25, N_("Menge: Anzahl der Kerne")},
};

// One for each density, from Density.min up.
constexpr auto DensityNames = std::to_array<std::string_view>({N_("normal"), N_("doppelt verdichtet"), N_("dreifach verdichtet")});
static_assert(DensityNames.size() == Density.max - Density.min + 1);
// One for each of Enrichments, and for each Shape, in their order; the reflector off and on.
constexpr auto EnrichmentNames = std::to_array<std::string_view>(
    {N_("3 % Uran-235"), N_("20 % Uran-235"), N_("50 % Uran-235"), N_("90 % Uran-235"), N_("100 % Uran-235")});
static_assert(EnrichmentNames.size() == Enrichments.size());
constexpr auto ShapeNames = std::to_array<std::string_view>({N_("Scheibe"), N_("Kugel")});
constexpr auto ReflectorNames = std::to_array<std::string_view>({N_("ohne Reflektor"), N_("mit Reflektor")});
constexpr std::array Choices{
    //           name                box                    TabIndex options          accessibleName
    ChoiceLayout{"DensityChoice",    px(700, 100, 200, 28), 6,       DensityNames,    N_("Dichte")},
    ChoiceLayout{"EnrichmentChoice", px( 16, 636, 160, 28), 7,       EnrichmentNames, N_("Anreicherung")},
    ChoiceLayout{"ShapeChoice",      px(188, 636, 120, 28), 8,       ShapeNames,      N_("Form")},
    ChoiceLayout{"ReflectorChoice",  px(320, 636, 160, 28), 9,       ReflectorNames,  N_("Reflektor")},
};

constexpr std::array Timers{
    TimerLayout{"StepTimer",   Run::StepMs},
    TimerLayout{"SeriesTimer", Window::SeriesSliceMs},
};

// What the model leaves out, on screen beside the settings that change it.
constexpr const char* SimplificationText
    = N_("Vereinfacht: Neutronen fliegen geradeaus und gleich schnell; ein getroffener Kern Uran-235 wird immer "
         "gespalten; Uran-238 spaltet nie, es fängt Neutronen nur ein, mit einem Viertel der Trefferfläche. Die "
         "Neutronen bleiben hier schnell, darum trägt 3 % Uran-235 nie eine Kettenreaktion; im Reaktor bremst Wasser "
         "sie, dann reichen wenige Prozent.");

// The verdict and the share are as high as their longest text in any language needs, at full size.
constexpr std::array Labels{
    //          name              box                    visible font       BackColor    ForeColor
    LabelLayout{"AmountCaption",  px(620,  66,  80, 22), true,  scenes::Text, ButtonFace, ButtonText, N_("Menge:")},
    LabelLayout{"AmountValue",    px(958,  66, 326, 22), true,  scenes::Text, ButtonFace, ButtonText, ""},
    LabelLayout{"DensityCaption", px(620, 104,  80, 22), true,  scenes::Text, ButtonFace, ButtonText, N_("Dichte:")},
    LabelLayout{"Split",          px(620, 146, 664, 22), true,  scenes::Text, ButtonFace, ButtonText, ""},
    LabelLayout{"InFlight",       px(620, 168, 664, 22), true,  scenes::Text, ButtonFace, ButtonText, ""},
    LabelLayout{"Generation",     px(620, 190, 664, 22), true,  scenes::Text, ButtonFace, ButtonText, ""},
    LabelLayout{"Factor",         px(620, 212, 664, 22), true,  scenes::Text, ButtonFace, ButtonText, ""},
    LabelLayout{"VerdictLine",    px(620, 348, 664, 80), false, scenes::Emphasis, CaptionText, Blue, ""},
    LabelLayout{"Share",          px(620, 430, 664, 62), false, scenes::Text, ButtonFace, ButtonText, ""},
    LabelLayout{"Seed",           px( 16, 606, 300, 16), true,  Small,        ButtonFace, ButtonText, ""},
    LabelLayout{"Simplification", px(492, 618, 792, 62), true,  Small,        ButtonFace, ButtonText, SimplificationText},
};

constexpr std::array Canvases{
    //           name           box                     BackColor   accessibleName
    CanvasLayout{"Assembly",    px( 16,  16, 584, 584), ButtonFace, N_("Scheibe mit Uran-235-Kernen")},
    CanvasLayout{"History",     px(620, 240, 326, 104), ButtonFace, N_("Verlauf: Spaltungen über der Zeit")},
    CanvasLayout{"Generations", px(958, 240, 326, 104), ButtonFace, N_("k je Generation über den Generationen")},
    CanvasLayout{"Curve",       px(620, 496, 664, 120), ButtonFace,
                 N_("Serien: k am Anfang und Anteil der Läufe mit Kettenreaktion, über der Menge, mit Legende")},
};

// Topmost first; nothing overlaps.
constexpr auto Stacking = std::to_array<std::string_view>({
    "AmountCaption", "AmountValue", "DensityCaption", "Split", "InFlight", "Generation", "Factor", "VerdictLine", "Share",
    "Seed", "Simplification", "Assembly", "History", "Generations", "Curve",
});
// clang-format on

} // namespace

const runtime::FormLayout WindowLayout{
    .name = "Experiment",
    .caption = N_("Experiment – Wann setzt die Spaltkaskade ein?"),
    .clientWidth = 1300 * TwipsPerPixel,
    .clientHeight = 680 * TwipsPerPixel,
    .buttons = Buttons,
    .timers = Timers,
    .labels = Labels,
    .shapes = {},
    .images = {},
    .stacking = Stacking,
    .canvases = Canvases,
    .sliders = Sliders,
    .choices = Choices,
    // Above the disc's corner, where the plots' labels lie in the others.
    .badgeCorner = Corner::TopLeft,
    .extra = true,
};

} // namespace experiment
