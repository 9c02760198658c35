/*
 * Plays the request's length of scenes frame by frame: the timeline advances on the clock, the
 * framer draws the shown form, and the output takes each picture while progress is reported on
 * stderr. Signal handlers, installed only for the try block, set a flag that the loop checks
 * before each frame. An interruption therefore throws Failure, and the output is destroyed
 * uncommitted, which removes what it wrote. Any Failure, from opening to commit, ends in one error
 * line and EXIT_FAILURE.
 */
#include "hosts/video/Export.h"

#include "core/text/Text.h"
#include "hosts/qt/ErrorLine.h"
#include "hosts/qt/Look.h"
#include "hosts/video/Framer.h"
#include "hosts/video/Output.h"
#include "hosts/video/Progress.h"
#include "hosts/video/Timeline.h"

#include <QCoreApplication>

#include <array>
#include <csignal>
#include <cstdlib>

namespace video {

namespace {

// Set only by the handler; volatile sig_atomic_t makes the handler's write well defined and seen
// by the loop.
volatile std::sig_atomic_t interrupted = 0;

void interrupt(int /*signal*/)
{
    interrupted = 1;
}

// While frames are written, Ctrl+C and a request to stop end the export between two frames, so that the
// temporary file is removed.
class Interruptible {
public:
    Interruptible()
    {
        for (const int signal : Signals)
            std::signal(signal, interrupt);
    }
    Interruptible(const Interruptible&) = delete;
    Interruptible& operator=(const Interruptible&) = delete;
    ~Interruptible()
    {
        // Restores the default handling, so a later Ctrl+C ends the process as usual.
        for (const int signal : Signals)
            std::signal(signal, SIG_DFL);
    }

private:
    static constexpr std::array Signals{SIGINT, SIGTERM, SIGHUP};
};

} // namespace

int exportRun(lesson::Project& project, runtime::Clock& clock, const VideoRequest& request)
{
    const Pace pace{request.fps, request.speed};
    const std::int64_t frames = pace.frameCount(Timeline::lengthMs(request));
    Progress progress(stderr, frames);
    try {
        const Interruptible interruptible;
        const auto output = Output::open(request);
        Timeline timeline(project, clock, request);
        Framer framer(request.size);
        for (std::int64_t frame = 0; frame < frames; ++frame) {
            if (interrupted)
                throw Failure(qt::toQString(text::tr("Abgebrochen; %1 ist nicht geschrieben.")).arg(request.target));
            timeline.advanceTo(pace.sceneMs(frame));
            // Lets the windows take what a press changed, the keyboard focus among it, as on screen.
            QCoreApplication::processEvents();
            const QImage& picture = framer.render(timeline.shownForm());
            // A frame the framer did not redraw is repeated, so the output need not compress the
            // same picture again.
            if (framer.unchanged())
                output->repeat();
            else
                output->write(picture);
            progress.frameDone(frame + 1);
        }
        output->commit();
        progress.close();
        qt::printError(summary(output->name(), frames, request.fps, output->bytes()));
        return EXIT_SUCCESS;
    } catch (const Failure& failure) {
        progress.close();
        qt::printError(QString::fromStdString(failure.what()));
        return EXIT_FAILURE;
    }
}

} // namespace video
