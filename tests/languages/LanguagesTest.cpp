// The windows in every language the program speaks, on the desktop, offscreen: every text translated and every
// text whole inside its box, in the font it is drawn in; and the language chosen from the command line.

#include "core/classroom/Controls.h"
#include "core/description/Description.h"
#include "core/text/Text.h"
#include "experiment/window/Plots.h"
#include "experiment/window/Window.h"
#include "experiment/window/WindowLayout.h"
#include "hosts/desktop/CommandLine.h"
#include "hosts/qt/FontConfiguration.h"
#include "hosts/qt/Look.h"
#include "hosts/video/Progress.h"
#include "reactor/window/Status.h"
#include "reactor/window/Window.h"
#include "scenes/common/Nuclei.h"
#include "scenes/critical/Form2Layout.h"
#include "scenes/subcritical/Form1Layout.h"
#include "tests/window/Windowed.h"

#include <QFile>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QRegularExpression>
#include <QSet>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <limits>

namespace {

const runtime::FormLayout& layoutOf(const runtime::Form& form)
{
    return form.name() == scenes::Form1Layout.name ? scenes::Form1Layout : scenes::Form2Layout;
}

// Why a label's caption does not fit its box in the font it is drawn in, or nothing.
QString labelOverflow(const runtime::Label& label)
{
    const QFont font = qt::labelFont(label);
    const QRect box = qt::toPixels(label.box());
    const QRect needed = QFontMetrics(font).boundingRect(box, qt::LabelTextFlags, qt::toQString(label.Caption.get()));
    if (box.contains(needed) && font.pixelSize() >= runtime::fontPixels({runtime::SmallestFontPt, false}))
        return {};
    return QStringLiteral("%1 needs %2 x %3 px at %4 px, has %5 x %6: %7")
        .arg(qt::toQString(label.name()))
        .arg(needed.width())
        .arg(needed.height())
        .arg(font.pixelSize())
        .arg(box.width())
        .arg(box.height())
        .arg(qt::toQString(label.Caption.get()));
}

// Why a push button's caption does not fit the room its style leaves for it, or nothing.
QString buttonOverflow(const runtime::CommandButton& button, const QPushButton& push)
{
    QStyleOptionButton option;
    option.initFrom(&push);
    option.rect = push.rect();
    const QRect room = push.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &push);
    const int needed = push.fontMetrics().horizontalAdvance(push.text());
    if (needed <= room.width())
        return {};
    return QStringLiteral("%1 needs %2 px, has %3: %4")
        .arg(qt::toQString(button.name()))
        .arg(needed)
        .arg(room.width())
        .arg(push.text());
}

// Why a label or a button of the experiment's or the reactor's window does not fit, one line each, or nothing. Their
// labels have room for their texts at the size the layout gives them.
QStringList windowOverflows(runtime::Form& form)
{
    QStringList found;
    for (const runtime::Visual* visual : form.paintingOrder()) {
        if (visual->kind() != runtime::Kind::Label || !visual->Visible)
            continue;
        const auto& label = static_cast<const runtime::Label&>(*visual);
        found << labelOverflow(label);
        if (qt::labelFont(label).pixelSize() != runtime::fontPixels(label.Font))
            found << QStringLiteral("%1 is made smaller to fit: %2")
                         .arg(qt::toQString(label.name()), qt::toQString(label.Caption.get()));
    }
    for (const runtime::CommandButton* button : form.buttons())
        found << buttonOverflow(*button, *Windowed::window(form).pushButton(*button));
    found.removeAll(QString());
    return found;
}

// A painter that keeps the texts drawn and nothing else.
struct TextRecorder final : runtime::Painter {
    QStringList texts;

    void dots(std::span<const runtime::Point>, float, runtime::Colour, runtime::Colour) override { }
    void ring(runtime::Point, float, runtime::Colour, float) override { }
    void polyline(std::span<const runtime::Point>, runtime::Colour, float) override { }
    void rectangle(runtime::Rect, runtime::Colour) override { }
    void text(runtime::Point, std::string_view text, runtime::Font, runtime::Colour, runtime::Align) override
    {
        texts << qt::toQString(text);
    }
};

// A painter that measures the texts drawn, as the desktop's painter sets them, and keeps those that reach past the
// sides of a drawing area of the given width.
struct TextMeasurer final : runtime::Painter {
    explicit TextMeasurer(float areaWidth)
        : width(areaWidth)
    {
    }

    float width;
    QStringList overflows;

    void dots(std::span<const runtime::Point>, float, runtime::Colour, runtime::Colour) override { }
    void ring(runtime::Point, float, runtime::Colour, float) override { }
    void polyline(std::span<const runtime::Point>, runtime::Colour, float) override { }
    void rectangle(runtime::Rect, runtime::Colour) override { }
    void text(runtime::Point at, std::string_view text, runtime::Font font, runtime::Colour,
              runtime::Align align) override
    {
        const QString string = qt::toQString(text);
        const qreal advance = QFontMetricsF(qt::toQFont(font)).horizontalAdvance(string);
        const qreal left = align == runtime::Align::Left ? at.x
            : align == runtime::Align::Right             ? at.x - advance
                                                         : at.x - advance / 2;
        if (left < 0 || left + advance > width)
            overflows << QStringLiteral("%1 from %2 to %3 of %4").arg(string).arg(left).arg(left + advance).arg(width);
    }
};

// The texts the canvases draw that reach past their sides, each named with its canvas.
QStringList canvasOverflows(std::initializer_list<const runtime::Canvas*> canvases)
{
    QStringList found;
    for (const runtime::Canvas* canvas : canvases) {
        TextMeasurer measurer(canvas->Width / runtime::TwipsPerPixel);
        canvas->Paint(measurer);
        for (const QString& overflow : measurer.overflows)
            found << qt::toQString(canvas->name()) + QStringLiteral(": ") + overflow;
    }
    return found;
}

// The teacher's controls without a screen to fill.
struct NoHost final : classroom::Host {
    bool fullScreen() const override { return false; }
    void setFullScreen(bool) override { }
    void showHelp() override { }
    void openWindow(std::string_view /*window*/) override { }
};

} // namespace

class LanguagesTest : public QObject {
    Q_OBJECT

public:
    static void initMain() { qt::useOwnFontConfiguration(); }

private slots:
    void initTestCase() { qt::applyLook(*qApp); }
    void cleanup() { text::choose("de"); }
    void textsFitTheirBoxes_data();
    void textsFitTheirBoxes();
    void experimentTextsFit_data();
    void experimentTextsFit();
    void reactorTextsFit_data();
    void reactorTextsFit();
    void numbersFollowIt_data();
    void numbersFollowIt();
    void textsAreTranslated_data();
    void textsAreTranslated();
    void chosenOnTheCommandLine_data();
    void chosenOnTheCommandLine();
    void commandLineSpeaksIt_data();
    void commandLineSpeaksIt();
    void statusSpeaksIt_data();
    void statusSpeaksIt();
    void teacherControlsSpeakIt();
};

void LanguagesTest::textsFitTheirBoxes_data()
{
    QTest::addColumn<QString>("code");
    for (const text::Language& language : text::languages())
        QTest::newRow(std::string(language.code).c_str()) << qt::toQString(language.code);
}

// Both windows' labels, and their buttons before Start and after it (Nochmal), in each language.
void LanguagesTest::textsFitTheirBoxes()
{
    QFETCH(QString, code);
    QVERIFY(text::choose(code.toStdString()));
    Windowed run;
    QStringList overflows;
    for (runtime::Form* form : {static_cast<runtime::Form*>(&run.form1()), static_cast<runtime::Form*>(&run.form2())}) {
        for (const runtime::Visual* visual : form->paintingOrder()) {
            if (visual->kind() == runtime::Kind::Label)
                overflows << labelOverflow(static_cast<const runtime::Label&>(*visual));
        }
        for (bool started : {false, true}) {
            if (started)
                form->button("Command1").press();
            for (const runtime::CommandButton* button : form->buttons())
                overflows << buttonOverflow(*button, *Windowed::window(*form).pushButton(*button));
        }
    }
    overflows.removeAll(QString());
    QVERIFY2(overflows.isEmpty(), qPrintable(overflows.join(QStringLiteral("\n"))));
}

void LanguagesTest::experimentTextsFit_data()
{
    textsFitTheirBoxes_data();
}

// The experiment's labels and buttons in each language after a run of each kind of verdict, with the widest numbers
// the window shows, and while a series runs and after it; the runs differ in the settings the line with the seed names.
void LanguagesTest::experimentTextsFit()
{
    QFETCH(QString, code);
    QVERIFY(text::choose(code.toStdString()));
    using Kind = experiment::Verdict::Kind;
    struct Case {
        experiment::Settings settings;
        experiment::Shape shape;
        Kind kind;
        bool serie;
    };
    const auto cases = std::to_array<Case>({
        {{10, 1, 2}, experiment::Shape::Disc, Kind::DiedOut, true},
        {{500, 3, 2}, experiment::Shape::Disc, Kind::TookMost, true},
        {{10, 1, 4}, experiment::Shape::Disc, Kind::DiedAfterAWhile, false},
        {{300, 3, 6, 3}, experiment::Shape::Disc, Kind::NoFission, false},
        {{500, 1, 0, 90, true}, experiment::Shape::Ball, Kind::TookMost, false},
    });
    QStringList found;
    for (Case test : cases) {
        test.settings.shape = test.shape;
        runtime::Clock clock;
        desktop::WindowedProgram windowed(clock);
        QVERIFY(!windowed.startExperiment(test.settings));
        experiment::Window& form = windowed.project().Experiment();
        const auto finish = [&clock](const runtime::Timer& timer) {
            while (timer.Enabled)
                clock.advanceTo(*clock.nextDue());
        };
        const auto check = [&](const char* moment) {
            const QStringList overflows = windowOverflows(form)
                << canvasOverflows({&form.Assembly, &form.History, &form.Generations, &form.Curve});
            for (const QString& overflow : overflows) {
                found << QStringLiteral("%1 nuclei, %2: %3")
                             .arg(test.settings.amount)
                             .arg(QLatin1String(moment), overflow);
            }
        };
        form.Start.press();
        finish(form.StepTimer);
        QVERIFY(form.VerdictLine.Visible);
        const auto verdict = experiment::verdictOf(form.run());
        QVERIFY(verdict && verdict->kind == test.kind);
        check("after the run");
        if (!test.serie)
            continue;
        form.RunSeries.press();
        check("while the Serie runs");
        finish(form.SeriesTimer);
        QVERIFY(form.Share.Visible);
        check("after the Serie");
    }
    // The longest name a legend gives a series, as it starts.
    experiment::Settings longest{experiment::Amount.max, experiment::Density.max, 0, experiment::Enrichments[3], true};
    longest.shape = experiment::Shape::Ball;
    const std::array<experiment::Series, 1> starting{experiment::Series(longest)};
    const auto kurve = std::find_if(experiment::WindowLayout.canvases.begin(), experiment::WindowLayout.canvases.end(),
                                    [](const runtime::CanvasLayout& canvas) { return canvas.name == "Curve"; });
    TextMeasurer measurer(kurve->box.Width / runtime::TwipsPerPixel);
    experiment::paintSeriesCurves(measurer, starting, experiment::Amount.max, kurve->box.Width / runtime::TwipsPerPixel,
                                  kurve->box.Height / runtime::TwipsPerPixel);
    found << measurer.overflows;
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
}

void LanguagesTest::reactorTextsFit_data()
{
    textsFitTheirBoxes_data();
}

// The reactor's labels, buttons and drawn texts in each language, looked at every second of runs that pass through
// both reasons for a shutdown, with the largest seed and the power up to the protection's limit; and every status
// line the window can show, with the longest doubling times.
void LanguagesTest::reactorTextsFit()
{
    QFETCH(QString, code);
    QVERIFY(text::choose(code.toStdString()));
    using reactor::Moderator;
    struct Case {
        const char* run;
        reactor::Setup setup;
        // Whether the operator drops the rods after the first second.
        bool scram;
        int seconds;
    };
    constexpr std::uint32_t LargestSeed = std::numeric_limits<std::uint32_t>::max();
    const auto cases = std::to_array<Case>({
        {"rods out until the protection trips", {0, false, Moderator::Water, 1}, false, 20},
        {"the automatic control", {75, true, Moderator::Water, LargestSeed}, false, 20},
        {"dropped by hand", {75, false, Moderator::Water, 2}, true, 5},
        {"no moderator", {0, false, Moderator::None, 3}, false, 20},
        {"without delayed neutrons", {70, false, Moderator::Water, 4, false}, false, 10},
    });
    QStringList found;
    // What the runs showed, so that they are known to pass through both shutdowns.
    QSet<QString> shutdowns;
    for (const Case& test : cases) {
        runtime::Clock clock;
        desktop::WindowedProgram windowed(clock);
        QVERIFY(!windowed.startReactor(test.setup));
        reactor::Window& form = windowed.project().Reactor();
        // Each fault once, at the first second it shows.
        QSet<QString> seen;
        const auto check = [&](int second) {
            const QStringList overflows = windowOverflows(form) << canvasOverflows({&form.Legend, &form.History});
            for (const QString& overflow : overflows) {
                if (!seen.contains(overflow))
                    found << QStringLiteral("%1, at %2 s: %3").arg(QLatin1String(test.run)).arg(second).arg(overflow);
                seen << overflow;
            }
            if (form.ScramReason.Visible)
                shutdowns << qt::toQString(form.ScramReason.Caption.get());
        };
        check(0);
        form.Start.press();
        for (int second = 1; second <= test.seconds; ++second) {
            for (int step = reactor::Core::stepsOf(1); step > 0; step -= reactor::Core::StepsPerTick)
                clock.advanceTo(*clock.nextDue());
            check(second);
            if (test.scram && second == 1)
                form.Scram.press();
        }
    }
    // Every status line, in the window of the last run.
    runtime::Clock clock;
    desktop::WindowedProgram windowed(clock);
    QVERIFY(!windowed.startReactor({}));
    reactor::Window& form = windowed.project().Reactor();
    for (int criticality = 0; criticality <= static_cast<int>(reactor::Criticality::PromptCritical); ++criticality) {
        for (int course = 0; course <= static_cast<int>(reactor::Course::Extinct); ++course) {
            const reactor::Status status{static_cast<reactor::Criticality>(criticality),
                                         static_cast<reactor::Course>(course), 9.9};
            form.State.Caption = reactor::statusText(status);
            for (const QString& overflow : windowOverflows(form))
                found << QStringLiteral("status %1/%2: %3").arg(criticality).arg(course).arg(overflow);
        }
    }
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    QCOMPARE(shutdowns.size(), 2);
}

void LanguagesTest::numbersFollowIt_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("factor");
    QTest::addColumn<QStringList>("percentAxis");
    QTest::addColumn<QString>("progress");
    QTest::addColumn<QString>("speed");
    QTest::addColumn<QStringList>("summary");

    const QString nbsp(QChar(0x00A0));
    QTest::newRow("de") << "de"
                        << R"(: \d,\d\d$)" << QStringList{"0 %", "50 %", "100 %"} << "kettenreaktion:  50 % ("
                        << "0,125" << QStringList{"12,5", "1.500", "2,3"};
    QTest::newRow("en") << "en"
                        << R"(: \d\.\d\d$)" << QStringList{"0%", "50%", "100%"} << "kettenreaktion:  50% ("
                        << "0.125" << QStringList{"12.5", "1,500", "2.3"};
    QTest::newRow("tr") << "tr"
                        << R"(: \d,\d\d$)" << QStringList{"%0", "%50", "%100"} << "kettenreaktion:  %50 ("
                        << "0,125" << QStringList{"12,5", "1.500", "2,3"};
    QTest::newRow("pl") << "pl"
                        << R"(: \d,\d\d$)" << QStringList{"0%", "50%", "100%"} << "kettenreaktion:  50% ("
                        << "0,125" << QStringList{"12,5", " 1500 ", "2,3"};
    QTest::newRow("uk") << "uk"
                        << R"(: \d,\d\d$)" << QStringList{"0%", "50%", "100%"} << "kettenreaktion:  50% ("
                        << "0,125" << QStringList{"12,5", "1" + nbsp + "500", "2,3"};
}

// Each place that shows a number with a fraction or a percentage, in both editions or on the command line, writes it
// as the language does: k in the experiment, the percentages of its curve, the video's progress and summary, and the
// slowest speed in the help.
void LanguagesTest::numbersFollowIt()
{
    QFETCH(QString, code);
    QVERIFY(text::choose(code.toStdString()));

    runtime::Clock clock;
    desktop::WindowedProgram windowed(clock);
    QVERIFY(!windowed.startExperiment({500, 3, 2}));
    experiment::Window& form = windowed.project().Experiment();
    form.Start.press();
    while (form.StepTimer.Enabled)
        clock.advanceTo(*clock.nextDue());
    QFETCH(QString, factor);
    QVERIFY2(qt::toQString(form.Factor.Caption.get()).contains(QRegularExpression(factor)),
             form.Factor.Caption.get().c_str());

    TextRecorder painter;
    experiment::paintSeriesCurves(painter, {}, 50, 444, 154);
    QFETCH(QStringList, percentAxis);
    for (const QString& label : percentAxis)
        QVERIFY2(painter.texts.contains(label), qPrintable(label + " among " + painter.texts.join(" | ")));

    QFile log;
    std::FILE* file = std::tmpfile();
    QVERIFY(file && log.open(file, QIODevice::ReadOnly));
    video::Progress exporting(file, 200);
    exporting.frameDone(100);
    std::rewind(file);
    QFETCH(QString, progress);
    const QString line = QString::fromUtf8(log.readAll());
    QVERIFY2(line.startsWith(progress), qPrintable(line));
    std::fclose(file);

    const QString written = video::summary(QStringLiteral("a.mp4"), 1500, 120, 2'345'678);
    QFETCH(QStringList, summary);
    for (const QString& number : summary)
        QVERIFY2((QLatin1Char(' ') + written + QLatin1Char(' ')).contains(number), qPrintable(written));

    const desktop::CommandLine help = desktop::parseCommandLine({"kettenreaktion", "--help"});
    const QStringList lines = help.text.split(QLatin1Char('\n'));
    const auto option = std::find_if(lines.begin(), lines.end(),
                                     [](const QString& each) { return each.startsWith(QLatin1String("  --speed")); });
    QVERIFY(option != lines.end());
    // The description may begin on the line after the option's name.
    const QString described = *option + *(option + 1);
    QFETCH(QString, speed);
    QVERIFY2(described.contains(speed), qPrintable(described));
}

void LanguagesTest::textsAreTranslated_data()
{
    QTest::addColumn<QString>("code");
    for (const text::Language& language : text::languages().subspan(1))
        QTest::newRow(std::string(language.code).c_str()) << qt::toQString(language.code);
}

// No window's title and no label is left in German; the buttons may be, where a word is the same ("Start").
void LanguagesTest::textsAreTranslated()
{
    QFETCH(QString, code);
    QVERIFY(text::choose(code.toStdString()));
    Windowed run;
    for (runtime::Form* form : {static_cast<runtime::Form*>(&run.form1()), static_cast<runtime::Form*>(&run.form2())}) {
        const runtime::FormLayout& layout = layoutOf(*form);
        QVERIFY2(form->caption() != layout.caption, form->caption().c_str());
        QCOMPARE(Windowed::window(*form).windowTitle(), qt::toQString(form->caption()));
        for (const runtime::LabelLayout& german : layout.labels)
            QVERIFY2(form->label(german.name).Caption.get() != german.caption, std::string(german.caption).c_str());
    }
}

// The language --lang chooses, wherever it stands; the languages it refuses are in the table of the command
// line's refusals.
void LanguagesTest::chosenOnTheCommandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("language");

    using Action = desktop::CommandLine::Action;
    QTest::newRow("none") << QStringList{} << int(Action::OpenWindow) << "de";
    QTest::newRow("de") << QStringList{"--lang", "de"} << int(Action::OpenWindow) << "de";
    QTest::newRow("uk") << QStringList{"--lang", "uk"} << int(Action::OpenWindow) << "uk";
    QTest::newRow("= form") << QStringList{"--lang=tr"} << int(Action::OpenWindow) << "tr";
    QTest::newRow("upper case") << QStringList{"--lang", "EN"} << int(Action::OpenWindow) << "en";
    QTest::newRow("with a video") << QStringList{"--video", "a.mp4", "--lang", "en"} << int(Action::ExportVideo)
                                  << "en";
    QTest::newRow("with frames") << QStringList{"--lang", "pl", "--frames", "dir", "--fps", "12"}
                                 << int(Action::ExportVideo) << "pl";
}

void LanguagesTest::chosenOnTheCommandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, action);
    QFETCH(QString, language);

    const desktop::CommandLine line = desktop::parseCommandLine(QStringList{"kettenreaktion"} + arguments);
    QCOMPARE(int(line.action), action);
    QCOMPARE(qt::toQString(text::language().code), language);
}

void LanguagesTest::commandLineSpeaksIt_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("beginning");

    QTest::newRow("de help") << QStringList{"--lang", "de", "--help"}
                             << "Aufruf: kettenreaktion [Optionen]\n\nKettenreaktion zeigt in zwei Fenstern, warum";
    QTest::newRow("en help") << QStringList{"--help", "--lang", "en"}
                             << "Usage: kettenreaktion [options]\n\nKettenreaktion shows in two windows why a chain "
                                "reaction in uranium-235 needs a critical mass.\nWithout options";
}

// The help in the language --lang names, wherever it stands among the options; the refusals in it are in the
// table of the command line's refusals.
void LanguagesTest::commandLineSpeaksIt()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, beginning);
    const desktop::CommandLine line = desktop::parseCommandLine(QStringList{"kettenreaktion"} + arguments);
    QCOMPARE(int(line.action), int(desktop::CommandLine::Action::PrintHelp));
    QVERIFY2(line.text.startsWith(beginning), qPrintable(line.text));
}

void LanguagesTest::statusSpeaksIt_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("split");
    QTest::addColumn<int>("neutrons");
    QTest::addColumn<QString>("status");

    QTest::newRow("de") << "de" << 1 << 2 << "1 von 10 Kernen gespalten, 2 Neutronen unterwegs.";
    QTest::newRow("en one") << "en" << 1 << 1 << "1 of 10 nuclei split, 1 neutron in flight.";
    QTest::newRow("tr") << "tr" << 0 << 0 << "10 çekirdekten 0 tanesi bölündü.";
    QTest::newRow("pl few") << "pl" << 2 << 3 << "Rozszczepiono 2 z 10 jąder, 3 neutrony w locie.";
    QTest::newRow("pl many") << "pl" << 2 << 5 << "Rozszczepiono 2 z 10 jąder, 5 neutronów w locie.";
    QTest::newRow("uk one") << "uk" << 1 << 1 << "Поділено 1 з 10 ядер, 1 нейтрон у польоті.";
    QTest::newRow("uk few") << "uk" << 1 << 4 << "Поділено 1 з 10 ядер, 4 нейтрони в польоті.";
    QTest::newRow("uk many") << "uk" << 1 << 6 << "Поділено 1 з 10 ядер, 6 нейтронів у польоті.";
}

// What a screen reader hears of the first window with some nuclei split and some neutrons in flight.
void LanguagesTest::statusSpeaksIt()
{
    QFETCH(QString, code);
    QFETCH(int, split);
    QFETCH(int, neutrons);
    QFETCH(QString, status);
    QVERIFY(text::choose(code.toStdString()));
    Windowed run;
    runtime::Form& form = run.form1();
    for (int i = 1; i <= split; ++i)
        scenes::showNucleus(form.shape("Shape" + std::to_string(i)), true);
    // The first window's neutrons are Shape11(0) to Shape16.
    for (int i = 0; i < neutrons; ++i)
        form.shape("Shape" + std::to_string(11 + i), i == 0 ? 0 : runtime::Element::NoIndex).Visible = true;
    QCOMPARE(qt::toQString(description::statusText(form)), status);
}

// The badge and the menu, which both editions take from the controls, in one language.
void LanguagesTest::teacherControlsSpeakIt()
{
    QVERIFY(text::choose("en"));
    runtime::Clock clock;
    NoHost host;
    classroom::Controls controls(clock, host);
    clock.slowDown();
    QCOMPARE(qt::toQString(controls.badge()), QStringLiteral("Slow motion ½"));
    clock.setPaused(true);
    QCOMPARE(qt::toQString(controls.badge()), QStringLiteral("Paused"));
    QStringList menu;
    for (const classroom::MenuItem& item : controls.menu())
        menu << qt::toQString(item.text);
    QCOMPARE(menu.join(QStringLiteral(" | ")),
             QStringLiteral("Resume | Single step | Speed | Normal 1× | Slow motion ½ | Slow motion ¼ | Slow motion ⅛ "
                            "|  | Full screen | Keyboard shortcuts |  | Experiment… | Reactor…"));
}

QTEST_MAIN(LanguagesTest)
#include "LanguagesTest.moc"
