/*
 * Drives a WindowKeys over a two-button form, one data row per sequence of key strokes. Each row
 * checks where the focus ends, how many clicks reached the buttons, which releases were swallowed
 * and how the teacher's controls left the clock. Each stroke is parsed into a code with up and
 * repeat flags and handed to released or pressed, together with a meaning derived from the code
 * and a callback that forwards P and minus to Controls. Controls shares the one Clock, so pausing
 * and slowing are read back from it after the last stroke.
 */
#include "core/classroom/WindowKeys.h"
#include "core/classroom/Controls.h"
#include "core/runtime/Clock.h"
#include "core/runtime/Form.h"
#include "core/runtime/Layout.h"
#include "core/runtime/Program.h"

#include <QTest>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace {

// Two buttons, Start before Weiter in tab order.
constexpr std::array<runtime::ButtonLayout, 2> Buttons{{
    {"Command1", "Start", {120, 120, 1215, 495}, true, 0},
    {"Command2", "Weiter", {1455, 120, 1215, 495}, true, 1},
}};
// Every list after the buttons is left empty. With nothing pressed, the focus stays on Command1,
// as the rows without Tab expect.
const runtime::FormLayout Layout{"Form1", "Test", 4800, 3600, Buttons, {}, {}, {}, {}, {}};

// A form host that ignores every notice and reports an empty outer box; the test only needs a form
// that can be shown.
class QuietWindow : public runtime::FormHost {
public:
    void showWindow() override { }
    void hideWindow() override { }
    void elementChanged(const runtime::Element&) override { }
    void focusChanged() override { }
    runtime::Box outerBox() const override { return {}; }
};

// A classroom host that is never full screen and ignores requests to change that, to show help or
// to open a window.
class NoHost : public classroom::Host {
public:
    bool fullScreen() const override { return false; }
    void setFullScreen(bool) override { }
    void showHelp() override { }
    void openWindow(std::string_view) override { }
};

// One key of a sequence, written as the keys a host names: "Tab", "Shift+Tab", "Space", "Enter", "P", "-", and "^"
// before a key for its going up, "*" after it for a repeat the window system reports.
struct Stroke {
    // The key name with the leading caret and trailing star removed, e.g. "Space" for "^Space*".
    std::string code;
    bool up;
    bool repeated;
};

Stroke stroke(const QString& written)
{
    QString code = written;
    const bool up = code.startsWith(QLatin1Char('^'));
    const bool repeated = code.endsWith(QLatin1Char('*'));
    // Cuts one character from the front for a release and one from the end for a repeat. For
    // "^Space*", of size 7, mid(1, 7 - 1 - 1) gives "Space".
    code = code.mid(up ? 1 : 0, code.size() - (up ? 1 : 0) - (repeated ? 1 : 0));
    return {code.toStdString(), up, repeated};
}

// Maps a stroke's code to the window action WindowKeys is told it stands for. Every code other
// than Tab, Shift+Tab, Space and Enter counts as Other, P and minus included.
classroom::WindowKey meaning(const std::string& code)
{
    if (code == "Tab")
        return classroom::WindowKey::Next;
    if (code == "Shift+Tab")
        return classroom::WindowKey::Previous;
    if (code == "Space" || code == "Enter")
        return classroom::WindowKey::Press;
    return classroom::WindowKey::Other;
}

// Only P and minus are teacher's keys; nullopt for every other code makes the teacher callback
// answer false.
std::optional<classroom::Key> teachersKey(const std::string& code)
{
    if (code == "P")
        return classroom::Key::P;
    if (code == "-")
        return classroom::Key::Minus;
    return std::nullopt;
}

} // namespace

class WindowKeysTest : public QObject {
    Q_OBJECT

private slots:
    void keysActAsTheRuleSays_data();
    void keysActAsTheRuleSays();
};

void WindowKeysTest::keysActAsTheRuleSays_data()
{
    QTest::addColumn<QStringList>("strokes");
    QTest::addColumn<bool>("shownAnew");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("presses");
    QTest::addColumn<QStringList>("swallowed");
    QTest::addColumn<bool>("paused");
    QTest::addColumn<int>("slowdown");

    // clang-format off
    QTest::newRow("Tab moves on") << QStringList{"Tab"} << false << "Command2" << 0 << QStringList{} << false << 1;
    QTest::newRow("Tab held moves on at every repeat, round the end")
        << QStringList{"Tab", "Tab*"} << false << "Command1" << 0 << QStringList{} << false << 1;
    QTest::newRow("Shift+Tab moves back, round the start")
        << QStringList{"Shift+Tab"} << false << "Command2" << 0 << QStringList{} << false << 1;
    QTest::newRow("Space presses the focused button")
        << QStringList{"Space", "^Space"} << false << "Command1" << 1 << QStringList{"Space"} << false << 1;
    QTest::newRow("Enter held presses once")
        << QStringList{"Enter", "Enter*", "Enter*", "^Enter"} << false << "Command1" << 1 << QStringList{"Enter"}
        << false << 1;
    QTest::newRow("a release reported as a repeat keeps the key held")
        << QStringList{"Space", "^Space*", "Space*"} << false << "Command1" << 1 << QStringList{"Space"} << false
        << 1;
    QTest::newRow("pressed again after the release")
        << QStringList{"Space", "^Space", "Space"} << false << "Command1" << 2 << QStringList{"Space"} << false << 1;
    QTest::newRow("a repeat that went down elsewhere presses")
        << QStringList{"Space*"} << false << "Command1" << 1 << QStringList{} << false << 1;
    QTest::newRow("a window shown anew forgets a key held before")
        << QStringList{"Space", "Space*"} << true << "Command1" << 2 << QStringList{} << false << 1;
    QTest::newRow("the teacher's key comes first, P held pauses once")
        << QStringList{"P", "P*", "^P"} << false << "Command1" << 0 << QStringList{} << true << 1;
    QTest::newRow("minus held slows down at every repeat")
        << QStringList{"-", "-*"} << false << "Command1" << 0 << QStringList{} << false << 4;
    // clang-format on
}

// A window's keys on the virtual clock with the teacher's controls: the focus, the presses, the releases swallowed
// and the pace they leave. With shownAnew the window is shown again after the first stroke.
void WindowKeysTest::keysActAsTheRuleSays()
{
    QFETCH(QStringList, strokes);
    QFETCH(bool, shownAnew);
    QFETCH(QString, focus);
    QFETCH(int, presses);
    QFETCH(QStringList, swallowed);
    QFETCH(bool, paused);
    QFETCH(int, slowdown);

    runtime::Clock clock;
    runtime::Program program(clock, [](runtime::Form&) { return std::make_unique<QuietWindow>(); });
    runtime::Form form(program, Layout);
    form.Show();
    NoHost host;
    classroom::Controls controls(clock, host);
    // Keys are told apart by std::string codes, the same strings the strokes carry.
    classroom::WindowKeys<std::string> keys(form);
    int pressed = 0;
    // Each button's Click adds to one shared counter, so presses totals the clicks over both
    // buttons.
    for (runtime::CommandButton* button : form.buttons())
        button->Click = [&pressed] { ++pressed; };

    QStringList released;
    for (const QString& written : strokes) {
        const Stroke key = stroke(written);
        // A release goes only to released, and the code is recorded only when released returns
        // true. This is why the release of P stays out of swallowed while those of Space and Enter
        // are in it.
        if (key.up) {
            if (keys.released(key.code, key.repeated, meaning(key.code)))
                released << QString::fromStdString(key.code);
            continue;
        }
        // Built afresh for each stroke. It passes the held flag from pressed on to Controls only
        // for P and minus and answers false for every other key.
        const auto teacher = [control = teachersKey(key.code), &controls](bool held) {
            return control && controls.key(*control, held);
        };
        // Every key going down must be reported as handled, teacher's keys included.
        QVERIFY(keys.pressed(key.code, key.repeated, meaning(key.code), teacher));
        // With shownAnew, forget follows the first stroke. The Space* after it is then met as a
        // key that went down elsewhere and presses a second time, giving 2 presses and nothing
        // swallowed.
        if (shownAnew && written == strokes.first())
            keys.forget();
    }
    QCOMPARE(QString::fromStdString(form.focus()->name()), focus);
    QCOMPARE(pressed, presses);
    QCOMPARE(released, swallowed);
    QCOMPARE(clock.paused(), paused);
    QCOMPARE(clock.slowdown(), slowdown);
}

// Runs every private slot as a test, each data row as a separate case.
QTEST_MAIN(WindowKeysTest)
#include "WindowKeysTest.moc"
