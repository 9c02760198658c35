// The whole program on a virtual clock, with its windows on Qt's offscreen platform, for valgrind's
// memcheck to watch: Form1 runs to its end, Weiter, Form2 runs to the photograph and a second past
// it, Nochmal, Ende. Every frame is drawn, in the windows and into an image. The run checks that it
// went as the scenes say and exits with a failure if not, so a run cut short cannot pass unnoticed.

#include "core/runtime/Clock.h"
#include "hosts/desktop/WindowedProgram.h"
#include "hosts/qt/FormPainter.h"
#include "hosts/qt/FormWindow.h"
#include "hosts/qt/Look.h"
#include "hosts/qt/Pictures.h"
#include "scenes/common/Nuclei.h"
#include "scenes/critical/Form2.h"
#include "scenes/critical/Form2Layout.h"
#include "scenes/subcritical/Form1.h"
#include "tests/support/ToolApplication.h"

#include <QImage>
#include <QPainter>

#include <cstdio>
#include <cstdlib>

namespace {

using Ms = runtime::Clock::Ms;

// Both scenes stop their timers well before this; a run still ticking then has gone wrong.
constexpr Ms LongestAnimation = 60'000;
// How long the run goes on with the photograph showing.
constexpr Ms PhotographShown = 1000;
// Timer ticks after Nochmal, so that Ende meets a running timer.
constexpr int TicksBeforeEnde = 3;

class MemcheckRun {
public:
    MemcheckRun()
        : m_windowed(m_clock)
    {
    }

    bool play()
    {
        if (const auto error = m_windowed.start()) {
            std::fprintf(stderr, "memcheck_run: %s\n", qPrintable(*error));
            return false;
        }
        subcritical();
        critical();
        return m_passed;
    }

private:
    void subcritical()
    {
        scenes::Form1& form = m_windowed.project().Form1();
        form.Command1.press();
        const QImage last = playToEnd(form);
        expect(colourAt(last, form.Shape4) == qt::toQColor(scenes::SplitNucleus), "Form1 ends with Shape4 split");
        expect(colourAt(last, form.Shape9) == qt::toQColor(scenes::SplitNucleus), "Form1 ends with Shape9 split");
        expect(form.Label4.Visible, "Form1 ends with Label4 shown");
        form.Command2.press();
        expect(!window(form).isVisible() && window(m_windowed.project().Form2()).isVisible(),
               "Weiter shows Form2 in place of Form1");
    }

    void critical()
    {
        scenes::Form2& form = m_windowed.project().Form2();
        form.Command1.press();
        playToEnd(form);
        m_clock.advanceBy(PhotographShown);
        const QImage last = draw(form);
        expect(form.Image1.Visible && last == photograph(form, last.size()), "Form2 ends showing the photograph");

        form.Command1.press();
        QImage again = draw(form);
        expect(!form.Image1.Visible && colourAt(again, form.Shape21) == qt::toQColor(scenes::IntactNucleus),
               "Nochmal takes the photograph away and makes Shape21 whole again");
        for (int tick = 0; tick < TicksBeforeEnde; ++tick)
            again = advanceOneTick(form);
        expect(colourAt(again, form.Shape21) == qt::toQColor(scenes::SplitNucleus), "Nochmal splits Shape21 again");

        form.Command3.press();
        expect(m_windowed.program().ended(), "Ende ends the program");
        expect(!window(form).isVisible() && !window(m_windowed.project().Form1()).isVisible(),
               "Ende leaves no window shown");
    }

    // Serves the form's timer ticks one at a time until none is left, drawing the frame after each.
    QImage playToEnd(const runtime::Form& form)
    {
        const Ms startedAt = m_clock.now();
        QImage frame = draw(form);
        while (m_clock.nextDue() && *m_clock.nextDue() <= startedAt + LongestAnimation)
            frame = advanceOneTick(form);
        expect(!m_clock.nextDue(), "the animation stops by itself");
        return frame;
    }

    QImage advanceOneTick(const runtime::Form& form)
    {
        if (const auto due = m_clock.nextDue())
            m_clock.advanceTo(*due);
        return draw(form);
    }

    // Lets the window repaint what changed, as the event loop would, and draws the whole frame offscreen.
    QImage draw(const runtime::Form& form)
    {
        QCoreApplication::processEvents();
        QImage image(qt::toPixels(form.clientWidth()), qt::toPixels(form.clientHeight()), QImage::Format_RGB32);
        QPainter painter(&image);
        qt::paintForm(painter, form, m_windowed.pictures());
        return image;
    }

    QImage photograph(const scenes::Form2& form, QSize size)
    {
        const QPixmap& scaled
            = m_windowed.pictures().scaled(scenes::ExplosionPicture, qt::toPixels(form.Image1.box()).size(), 1);
        return scaled.toImage().copy(QRect(QPoint(0, 0), size)).convertToFormat(QImage::Format_RGB32);
    }

    static QColor colourAt(const QImage& image, const runtime::Visual& visual)
    {
        return image.pixelColor(qt::toPixels(visual.box()).center());
    }

    static const QWidget& window(const runtime::Form& form)
    {
        return dynamic_cast<const qt::FormWindow&>(*form.host());
    }

    void expect(bool holds, const char* what)
    {
        if (!holds) {
            std::fprintf(stderr, "memcheck_run: failed: %s\n", what);
            m_passed = false;
        }
    }

    bool m_passed = true;
    runtime::Clock m_clock;
    desktop::WindowedProgram m_windowed;
};

} // namespace

int main(int argc, char** argv)
{
    return runDrawingTool("memcheck_run", argc, argv,
                          [] { return MemcheckRun().play() ? EXIT_SUCCESS : EXIT_FAILURE; });
}
