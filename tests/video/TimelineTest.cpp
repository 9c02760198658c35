/*
 * Checks the video host's pacing and schedule: Pace turns a frame number into scene milliseconds
 * and counts the frames up to an end, Timeline::lengthMs adds up each requested window's holds and
 * animation, and a Timeline driven by advanceTo presses the windows' buttons at set moments of a
 * Run's clock. The data rows carry worked numbers, so each expectation can be checked by hand from
 * the rate, the speed as a fraction and the hold constants.
 */
#include "hosts/video/Timeline.h"
#include "core/runtime/Program.h"
#include "tests/support/Schedule.h"

#include <QTest>

using video::Ms;
using video::Pace;
using video::Speed;

// Lets Speed be a QTest column type, as addColumn<Speed> and QFETCH need.
Q_DECLARE_METATYPE(Speed)

namespace {

// Form1's animation ends with Timer2's hundredth tick, Form2's with the photograph on Timer2's 24th.
constexpr Ms Form1RunMs = form1Timer2Tick(100);
constexpr Ms Form2RunMs = form2Timer2Tick(24);

// Builds a request at 10 frames a second; subcritical and critical choose which windows' runs go
// in, as the rows of lengthOfEachRun show, and speed defaults to the whole, {1, 1}.
video::VideoRequest request(bool subcritical, bool critical, Speed speed = {1, 1})
{
    video::VideoRequest request;
    request.fps = 10;
    request.speed = speed;
    request.subcritical = subcritical;
    request.critical = critical;
    return request;
}

} // namespace

class TimelineTest : public QObject {
    Q_OBJECT

private slots:
    void frameTimes_data();
    void frameTimes();
    void frameCount_data();
    void frameCount();
    void lengthOfEachRun_data();
    void lengthOfEachRun();
    void pressesFallOnTheirMoments();
    void secondWindowAlone();
};

void TimelineTest::frameTimes_data()
{
    QTest::addColumn<int>("fps");
    QTest::addColumn<Speed>("speed");
    QTest::addColumn<qint64>("frame");
    QTest::addColumn<qint64>("sceneMs");

    // 30 fps: frame 3 lands exactly on a 100 ms tick, frame 4 a third of a millisecond past 133.
    QTest::newRow("30 fps, frame 3") << 30 << Speed{1, 1} << qint64(3) << qint64(100);
    QTest::newRow("30 fps, frame 4") << 30 << Speed{1, 1} << qint64(4) << qint64(133);
    // 1000 × 1000 / 30 is 33333.3, and the scene time is rounded down, as for frame 4.
    QTest::newRow("30 fps, frame 1000") << 30 << Speed{1, 1} << qint64(1000) << qint64(33333);
    // Half speed at 25 fps: 20 ms of scene time per frame.
    QTest::newRow("25 fps, half speed") << 25 << Speed{5, 10} << qint64(7) << qint64(140);
    // An eighth at 60 fps: 25/12 ms per frame, so frame 48 is exactly 100 ms and frame 47 just short of it.
    QTest::newRow("60 fps, an eighth, frame 47") << 60 << Speed{125, 1000} << qint64(47) << qint64(97);
    QTest::newRow("60 fps, an eighth, frame 48") << 60 << Speed{125, 1000} << qint64(48) << qint64(100);
    // 0.3 is not exact in binary floating point; as a fraction frame 10 is exactly 100 ms at 30 fps.
    QTest::newRow("30 fps, 0.3") << 30 << Speed{3, 10} << qint64(10) << qint64(100);
}

void TimelineTest::frameTimes()
{
    QFETCH(int, fps);
    QFETCH(Speed, speed);
    QFETCH(qint64, frame);
    QFETCH(qint64, sceneMs);
    // The expected times are frame × 1000 × numerator ÷ (fps × denominator) rounded down: for
    // frame 47 at 60 fps and 125/1000, 47 × 1000 × 125 ÷ 60000 = 97.9, so 97.
    QCOMPARE(Pace({fps, speed}).sceneMs(frame), sceneMs);
}

void TimelineTest::frameCount_data()
{
    QTest::addColumn<int>("fps");
    QTest::addColumn<Speed>("speed");
    QTest::addColumn<qint64>("endMs");
    QTest::addColumn<qint64>("frames");

    // Frames 0 to 10 fall on 0, 100, … 1000 ms, all at or before the end, so 11; with the end at
    // 1099, frame 11 at 1100 is still out.
    QTest::newRow("end on a frame") << 10 << Speed{1, 1} << qint64(1000) << qint64(11);
    QTest::newRow("end between frames") << 10 << Speed{1, 1} << qint64(1099) << qint64(11);
    QTest::newRow("30 fps, 1 s") << 30 << Speed{1, 1} << qint64(1000) << qint64(31);
    // Half speed at 10 fps is 50 ms of scene time per frame, so frames 0 to 20 reach 1000.
    QTest::newRow("half speed") << 10 << Speed{1, 2} << qint64(1000) << qint64(21);
    // Frame 48 is exactly 100 ms, as in frameTimes, so 49 frames.
    QTest::newRow("60 fps, an eighth") << 60 << Speed{1, 8} << qint64(100) << qint64(49);
}

void TimelineTest::frameCount()
{
    QFETCH(int, fps);
    QFETCH(Speed, speed);
    QFETCH(qint64, endMs);
    QFETCH(qint64, frames);
    const Pace pace{fps, speed};
    QCOMPARE(pace.frameCount(endMs), frames);
    // The count is tight: its last frame is not after the end, and one more frame would be.
    QVERIFY(pace.sceneMs(frames - 1) <= endMs);
    QVERIFY(pace.sceneMs(frames) > endMs);
}

void TimelineTest::lengthOfEachRun_data()
{
    QTest::addColumn<bool>("subcritical");
    QTest::addColumn<bool>("critical");
    QTest::addColumn<Speed>("speed");
    QTest::addColumn<qint64>("lengthMs");

    // Each window's length is its rest hold before Start, its animation and the hold that follows:
    // the end state for Form1, the photograph for Form2.
    constexpr Ms first = video::RestHoldMs + Form1RunMs + video::EndStateHoldMs;
    constexpr Ms second = video::RestHoldMs + Form2RunMs + video::PhotographHoldMs;
    // Both windows play one after the other, so their lengths add.
    QTest::newRow("both") << true << true << Speed{1, 1} << qint64(first + second);
    QTest::newRow("first") << true << false << Speed{1, 1} << qint64(first);
    QTest::newRow("second") << false << true << Speed{1, 1} << qint64(second);
    // Slow motion shortens the holds in scene time, so that the viewer sees them as long as ever.
    QTest::newRow("both, a quarter") << true << true << Speed{1, 4}
                                     << qint64((video::RestHoldMs * 2 + video::EndStateHoldMs + video::PhotographHoldMs)
                                                   / 4
                                               + Form1RunMs + Form2RunMs);
}

void TimelineTest::lengthOfEachRun()
{
    QFETCH(bool, subcritical);
    QFETCH(bool, critical);
    QFETCH(Speed, speed);
    QFETCH(qint64, lengthMs);
    QCOMPARE(video::Timeline::lengthMs(request(subcritical, critical, speed)), lengthMs);
}

void TimelineTest::pressesFallOnTheirMoments()
{
    Run run;
    video::Timeline timeline(run.project, run.clock, request(true, true));
    // One millisecond before the rest hold ends Start is still unpressed, and at its end it is
    // pressed, so the press falls exactly on RestHoldMs.
    timeline.advanceTo(video::RestHoldMs - 1);
    QCOMPARE(run.form1().Command1.Caption.get(), std::string("Start"));
    timeline.advanceTo(video::RestHoldMs);
    QCOMPARE(run.form1().Command1.Caption.get(), std::string("Nochmal"));
    // Weiter follows the end state's hold, counted from the tick that ended the animation.
    const Ms weiterMs = video::RestHoldMs + Form1RunMs + video::EndStateHoldMs;
    timeline.advanceTo(weiterMs - 1);
    QCOMPARE(&timeline.shownForm(), static_cast<const runtime::Form*>(&run.form1()));
    timeline.advanceTo(weiterMs);
    QCOMPARE(&timeline.shownForm(), static_cast<const runtime::Form*>(&run.form2()));
    QVERIFY(!run.form1().visible());
    // In the second window the photograph appears a rest hold and Form2's run after Weiter.
    const Ms photographMs = weiterMs + video::RestHoldMs + Form2RunMs;
    timeline.advanceTo(photographMs - 1);
    QVERIFY(!run.form2().Image1.Visible);
    QVERIFY(!timeline.finished());
    timeline.advanceTo(photographMs);
    QVERIFY(run.form2().Image1.Visible);
    // The timeline finishes once the photograph's hold has passed, yet the program is left
    // running.
    timeline.advanceTo(photographMs + video::PhotographHoldMs);
    QVERIFY(timeline.finished());
    QVERIFY(!run.program.ended());
}

void TimelineTest::secondWindowAlone()
{
    Run run;
    // With only the critical window requested, Form2 is shown from the start and its Start waits
    // for one rest hold, as Form1's does when both are filmed.
    video::Timeline timeline(run.project, run.clock, request(false, true));
    timeline.advanceTo(0);
    QCOMPARE(&timeline.shownForm(), static_cast<const runtime::Form*>(&run.form2()));
    QCOMPARE(run.form2().Command1.Caption.get(), std::string("Start"));
    timeline.advanceTo(video::RestHoldMs);
    QCOMPARE(run.form2().Command1.Caption.get(), std::string("Nochmal"));
}

// Runs the tests under a QCoreApplication, as nothing here needs widgets.
QTEST_GUILESS_MAIN(TimelineTest)
#include "TimelineTest.moc"
