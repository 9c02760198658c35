#include "core/description/Description.h"
#include "core/description/StatusAnnouncer.h"
#include "tests/support/Run.h"
#include "tests/support/Schedule.h"

#include <QList>
#include <QTest>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

using runtime::Clock;

Q_DECLARE_METATYPE(runtime::Clock::Ms)

namespace {

using Announcements = QList<std::pair<Clock::Ms, QString>>;

// The window shown in its start state; the critical one is reached with Weiter right after Form1's Start, at 0 ms.
runtime::Form& window(Run& run, const QString& name)
{
    if (name == QLatin1String("Form2"))
        return weiter(run);
    return run.form1();
}

// Presses Start (then Nochmal) at each of the times, counted from 0 ms, and lets the clock run to the end.
void play(Run& run, runtime::Form& form, const QList<Clock::Ms>& presses, Clock::Ms end)
{
    for (const Clock::Ms press : presses) {
        run.clock.advanceTo(press);
        form.button("Command1").press();
    }
    run.clock.advanceTo(end);
}

// A window that passes every change of its elements on, as the window on screen tells its description.
class ForwardingHost final : public runtime::FormHost {
public:
    using Listener = std::function<void(const runtime::Element&)>;

    ForwardingHost(const runtime::Form& form, const Listener& listener)
        : m_form(form)
        , m_listener(listener)
    {
    }
    void showWindow() override { }
    void hideWindow() override { }
    void elementChanged(const runtime::Element& element) override
    {
        if (m_listener)
            m_listener(element);
    }
    void focusChanged() override { }
    runtime::Box outerBox() const override { return {0, 0, m_form.clientWidth(), m_form.clientHeight()}; }

private:
    const runtime::Form& m_form;
    const Listener& m_listener;
};

constexpr Clock::Ms Never = -1;
// Long after both windows' animations have stopped.
constexpr Clock::Ms QuietAfterMs = 30000;

} // namespace

class DescriptionTest : public QObject {
    Q_OBJECT

private slots:
    void statusText_data();
    void statusText();
    void namesOfLabelsAndPhotograph();
    void readingOrderAndWhatThePhotographCovers();
    void announcements_data();
    void announcements();
    void stepWithTheAnnouncerMovesTheScene();
    void announcementsGoOnWhilePaused();
    void announcementsKeepOneSecondInSlowMotion();
};

void DescriptionTest::statusText_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QList<Clock::Ms>>("presses");
    QTest::addColumn<Clock::Ms>("time");
    QTest::addColumn<QString>("expected");

    const QList<Clock::Ms> start{0};
    // clang-format off
    QTest::newRow("Form1 before Start") << "Form1" << QList<Clock::Ms>{} << Clock::Ms{5000}
        << "0 von 10 Kernen gespalten.";
    QTest::newRow("Form1 at Start: three neutrons") << "Form1" << start << Clock::Ms{0}
        << "0 von 10 Kernen gespalten, 3 Neutronen unterwegs.";
    QTest::newRow("Form1 first fission") << "Form1" << start << form1Timer1Tick(1)
        << "1 von 10 Kernen gespalten, 3 Neutronen unterwegs.";
    QTest::newRow("Form1 hit: Shape12 gone into Shape9") << "Form1" << start << Form1Timer2Start
        << "2 von 10 Kernen gespalten, 2 Neutronen unterwegs.";
    QTest::newRow("Form1 second fission's neutrons") << "Form1" << start << form1Timer2Tick(1)
        << "2 von 10 Kernen gespalten, 5 Neutronen unterwegs.";
    QTest::newRow("Form1 Timer1 stopped") << "Form1" << start << form1Timer1Tick(100)
        << "2 von 10 Kernen gespalten, 3 Neutronen unterwegs.";
    QTest::newRow("Form1 end") << "Form1" << start << form1Timer2Tick(100)
        << "2 von 10 Kernen gespalten.";
    QTest::newRow("Form1 Nochmal mid-run") << "Form1" << QList<Clock::Ms>{0, 3000} << Clock::Ms{3000}
        << "0 von 10 Kernen gespalten, 3 Neutronen unterwegs.";
    QTest::newRow("Form1 Nochmal after the end") << "Form1" << QList<Clock::Ms>{0, 20000} << Clock::Ms{20100}
        << "1 von 10 Kernen gespalten, 3 Neutronen unterwegs.";
    QTest::newRow("Form2 before Start") << "Form2" << QList<Clock::Ms>{} << Clock::Ms{5000}
        << "0 von 34 Kernen gespalten.";
    QTest::newRow("Form2 first fission") << "Form2" << start << form2Timer1Tick(1)
        << "1 von 34 Kernen gespalten.";
    QTest::newRow("Form2 its neutrons") << "Form2" << start << form2Timer1Tick(3)
        << "1 von 34 Kernen gespalten, 3 Neutronen unterwegs.";
    QTest::newRow("Form2 two neutrons gone into nuclei") << "Form2" << start << form2Timer1Tick(7)
        << "1 von 34 Kernen gespalten, 1 Neutron unterwegs.";
    QTest::newRow("Form2 cascade begins") << "Form2" << start << form2Timer2Tick(1)
        << "3 von 34 Kernen gespalten, 7 Neutronen unterwegs.";
    QTest::newRow("Form2 Shape28") << "Form2" << start << form2Timer2Tick(12)
        << "4 von 34 Kernen gespalten, 6 Neutronen unterwegs.";
    QTest::newRow("Form2 first wave") << "Form2" << start << form2Timer2Tick(20)
        << "10 von 34 Kernen gespalten.";
    // Each tick of the cascade shows its six neutrons again, also after the first wave has hidden them.
    QTest::newRow("Form2 second wave") << "Form2" << start << form2Timer2Tick(22)
        << "15 von 34 Kernen gespalten, 6 Neutronen unterwegs.";
    // The photograph covers the nuclei and neutrons, which go on under it.
    QTest::newRow("Form2 photograph") << "Form2" << start << form2Timer2Tick(24)
        << "Zu sehen ist ein Foto einer Kernexplosion.";
    QTest::newRow("Form2 Nochmal mid-cascade") << "Form2" << QList<Clock::Ms>{0, form2Timer2Tick(21)}
        << form2Timer2Tick(21) << "0 von 34 Kernen gespalten.";
    QTest::newRow("Form2 Nochmal after the photograph") << "Form2" << QList<Clock::Ms>{0, 10000}
        << Clock::Ms{10000} << "0 von 34 Kernen gespalten.";
    // clang-format on
}

void DescriptionTest::statusText()
{
    QFETCH(QString, window);
    QFETCH(QList<Clock::Ms>, presses);
    QFETCH(Clock::Ms, time);
    QFETCH(QString, expected);

    Run run;
    runtime::Form& form = ::window(run, window);
    play(run, form, presses, time);
    QCOMPARE(QString::fromStdString(description::statusText(form)), expected);
}

void DescriptionTest::namesOfLabelsAndPhotograph()
{
    Run run;
    QCOMPARE(QString::fromStdString(description::accessibleName(run.form1().Label1)), QStringLiteral("U-235-Kerne"));
    QCOMPARE(QString::fromStdString(description::accessibleDescription(run.form1().Label1)), QString());
    QCOMPARE(QString::fromStdString(description::accessibleName(run.form2().Image1)),
             QStringLiteral("Foto einer Kernexplosion"));
    QCOMPARE(QString::fromStdString(description::accessibleDescription(run.form2().Image1)),
             QStringLiteral("Ein Feuerball steigt über einer Staubwolke auf."));
    QCOMPARE(QString::fromStdString(description::accessibleName(run.form2().Shape1)), QString());
}

namespace {

QStringList readingOrder(const runtime::Form& form)
{
    QStringList names;
    for (const runtime::Element* element : description::readingOrder(form)) {
        if (element->kind() == runtime::Kind::CommandButton)
            names.append(QString::fromStdString(static_cast<const runtime::CommandButton&>(*element).Caption));
        else
            names.append(
                QString::fromStdString(description::accessibleName(static_cast<const runtime::Visual&>(*element))));
    }
    return names;
}

} // namespace

// The headline first, the buttons as they stand from left to right (the critical window's tab order runs the other
// way); what the photograph covers is not read while it shows, and is again after Nochmal.
void DescriptionTest::readingOrderAndWhatThePhotographCovers()
{
    Run run;
    QCOMPARE(readingOrder(run.form1()),
             QStringList({"Wenig spaltbares Material", "U-235-Kerne",
                          "Ein Atomkern zerfällt entweder spontan oder durch Neutroneneinfang und setzt dabei 2 "
                          "oder 3 Neutronen frei.",
                          "Diese fliegen auseinander und können auf ihrem Weg mit anderen Urankernen "
                          "zusammenstoßen und weitere Kernspaltungen auslösen.",
                          "Wenn zuwenig spaltbares Material vorhanden ist wie hier, entweichen jedoch die meisten "
                          "Neutronen einfach - es kommt zu keiner Spaltkaskade!",
                          "Start", "Weiter", "Ende"}));
    scenes::Form2& form = weiter(run);
    const QStringList labels2{"Kritische Masse überschritten - die Spaltkaskade",
                              "Hier ist eine deutlich größere Menge an spaltbarem Uran vorhanden. Damit steigt die "
                              "Wahrscheinlichkeit stark an, dass ein freigesetztes Neutron auf einen anderen Kern "
                              "prallt und diesen spaltet. Die Spaltkaskade setzt ein!"};
    QCOMPARE(readingOrder(form), labels2 + QStringList({"Start", "Weiter", "Ende"}));

    QVERIFY(!description::covered(form, form.label("Label3")));
    form.Command1.press();
    run.clock.advanceTo(form2Timer2Tick(24));
    QVERIFY(form.Image1.Visible);
    QVERIFY(description::covered(form, form.label("Label3")));
    QVERIFY(description::covered(form, form.label("Label5")));
    QVERIFY(description::covered(form, form.Shape1));
    QVERIFY(!description::covered(form, form.Image1));
    form.Command1.press();
    QVERIFY(!description::covered(form, form.label("Label3")));
}

void DescriptionTest::announcements_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QList<Clock::Ms>>("presses");
    QTest::addColumn<Clock::Ms>("weiterAt");
    QTest::addColumn<Announcements>("expected");

    // clang-format off
    QTest::newRow("Form1 run") << "Form1" << QList<Clock::Ms>{0} << Never << Announcements{
        {1000, "1 von 10 Kernen gespalten, 3 Neutronen unterwegs."},
        {3800, "2 von 10 Kernen gespalten, 5 Neutronen unterwegs."},
        {11000, "2 von 10 Kernen gespalten, 3 Neutronen unterwegs."},
        {13800, "2 von 10 Kernen gespalten."}};
    // Back to the state last told before the second fission was: nothing to tell until the hit comes again.
    QTest::newRow("Form1 Nochmal mid-run") << "Form1" << QList<Clock::Ms>{0, 3000} << Never << Announcements{
        {1000, "1 von 10 Kernen gespalten, 3 Neutronen unterwegs."},
        {6800, "2 von 10 Kernen gespalten, 5 Neutronen unterwegs."},
        {14000, "2 von 10 Kernen gespalten, 3 Neutronen unterwegs."},
        {16800, "2 von 10 Kernen gespalten."}};
    QTest::newRow("Form1 hidden by Weiter") << "Form1" << QList<Clock::Ms>{0} << Clock::Ms{500} << Announcements{};
    // The cascade's counts 4, 6 and 15 fall between announcements.
    QTest::newRow("Form2 cascade") << "Form2" << QList<Clock::Ms>{0} << Never << Announcements{
        {1250, "1 von 34 Kernen gespalten, 3 Neutronen unterwegs."},
        {2250, "3 von 34 Kernen gespalten, 7 Neutronen unterwegs."},
        {5150, "5 von 34 Kernen gespalten, 5 Neutronen unterwegs."},
        {6150, "10 von 34 Kernen gespalten, 6 Neutronen unterwegs."},
        {7150, "Zu sehen ist ein Foto einer Kernexplosion."}};
    QTest::newRow("Form2 Nochmal after the photograph") << "Form2" << QList<Clock::Ms>{0, 10000} << Never
        << Announcements{
        {1250, "1 von 34 Kernen gespalten, 3 Neutronen unterwegs."},
        {2250, "3 von 34 Kernen gespalten, 7 Neutronen unterwegs."},
        {5150, "5 von 34 Kernen gespalten, 5 Neutronen unterwegs."},
        {6150, "10 von 34 Kernen gespalten, 6 Neutronen unterwegs."},
        {7150, "Zu sehen ist ein Foto einer Kernexplosion."},
        {11000, "1 von 34 Kernen gespalten, 3 Neutronen unterwegs."},
        {12000, "3 von 34 Kernen gespalten, 7 Neutronen unterwegs."},
        {15150, "5 von 34 Kernen gespalten, 5 Neutronen unterwegs."},
        {16150, "10 von 34 Kernen gespalten, 6 Neutronen unterwegs."},
        {17150, "Zu sehen ist ein Foto einer Kernexplosion."}};
    // clang-format on
}

// Announcements are heard on the program's clock, with the status the window has at that moment, until long after
// everything has stopped.
void DescriptionTest::announcements()
{
    QFETCH(QString, window);
    QFETCH(QList<Clock::Ms>, presses);
    QFETCH(Clock::Ms, weiterAt);
    QFETCH(Announcements, expected);

    ForwardingHost::Listener listener;
    Run run([&](runtime::Form& form) { return std::make_unique<ForwardingHost>(form, listener); });
    runtime::Form& form = ::window(run, window);
    Announcements heard;
    description::StatusAnnouncer announcer(form, [&] {
        heard.append({run.clock.now(), QString::fromStdString(announcer.status())});
        QCOMPARE(announcer.status(), description::statusText(form));
    });
    listener = [&](const runtime::Element& element) {
        if (&element.form() == &form)
            announcer.elementChanged(element);
    };
    for (const Clock::Ms press : presses) {
        run.clock.advanceTo(press);
        form.button("Command1").press();
        if (weiterAt != Never && weiterAt > press) {
            run.clock.advanceTo(weiterAt);
            run.form1().Command2.press();
        }
    }
    run.clock.advanceTo(presses.last() + QuietAfterMs);
    listener = nullptr;
    QCOMPARE(heard, expected);
}

namespace {

// A window with its announcer listening to it, as a host with a screen reader has it; heard holds each status
// announced, with the host's time it was told at.
struct Listened {
    ForwardingHost::Listener listener;
    Run run{[this](runtime::Form& form) { return std::make_unique<ForwardingHost>(form, listener); }};
    Announcements heard;
    description::StatusAnnouncer announcer{
        run.form1(), [this] {
            heard.append({run.clock.hostNow(), QString::fromStdString(announcer.status())});
        }};

    Listened()
    {
        listener = [this](const runtime::Element& element) { announcer.elementChanged(element); };
    }
    ~Listened() { listener = nullptr; }
    Listened(const Listened&) = delete;
    Listened& operator=(const Listened&) = delete;
};

} // namespace

// The announcer is told of the status each second; a step while paused is the scene's all the same. At 2000 ms the
// second announcement's quiet second ends together with a tick of Timer1.
void DescriptionTest::stepWithTheAnnouncerMovesTheScene()
{
    Listened listened;
    scenes::Form1& form = listened.run.form1();
    form.Command1.press();
    listened.run.clock.advanceTo(form1Timer1Tick(19) + Form1Tick / 2);
    listened.run.clock.setPaused(true);
    for (int tick = 20; tick <= 27; ++tick) {
        const float neutron = form.Shape13.Left;
        QVERIFY(listened.run.clock.step());
        QCOMPARE(listened.run.clock.now(), form1Timer1Tick(tick));
        QCOMPARE(form.i, std::int16_t(tick));
        QVERIFY(form.Shape13.Left != neutron);
    }
}

// Paused, a step that changes the status (here the hit on Shape9) is told a second later on the host's clock.
void DescriptionTest::announcementsGoOnWhilePaused()
{
    Listened listened;
    runtime::Clock& clock = listened.run.clock;
    listened.run.form1().Command1.press();
    clock.advanceTo(Form1Timer2Start - Form1Tick / 2);
    clock.setPaused(true);
    const Clock::Ms pausedAt = clock.hostNow();
    QVERIFY(clock.step());
    clock.advanceBy(description::StatusAnnouncer::QuietMs);
    QCOMPARE(listened.heard.size(), 2);
    QCOMPARE(listened.heard.last(),
             std::pair(pausedAt + description::StatusAnnouncer::QuietMs,
                       QStringLiteral("2 von 10 Kernen gespalten, 2 Neutronen unterwegs.")));
}

// At an eighth of the speed the first announcement comes a second after Start, not eight.
void DescriptionTest::announcementsKeepOneSecondInSlowMotion()
{
    Listened listened;
    listened.run.clock.setSlowdown(8);
    listened.run.form1().Command1.press();
    listened.run.clock.advanceTo(2500);
    QCOMPARE(listened.heard, (Announcements{{1000, "1 von 10 Kernen gespalten, 3 Neutronen unterwegs."}}));
}

QTEST_GUILESS_MAIN(DescriptionTest)
#include "DescriptionTest.moc"
