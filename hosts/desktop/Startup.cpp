#include "hosts/desktop/Startup.h"

#include "core/text/Text.h"
#include "hosts/desktop/WindowedProgram.h"
#include "hosts/qt/Accessibility.h"
#include "hosts/qt/ErrorLine.h"
#include "hosts/qt/FontConfiguration.h"
#include "hosts/qt/Look.h"
#include "hosts/qt/QtCatalogue.h"
#include "hosts/qt/RealClock.h"
#include "hosts/video/Export.h"

#include <QApplication>
#include <QDirIterator>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QResource>

#include <cstdlib>
#include <exception>

namespace desktop {

namespace {

QString startupWarning;

// Qt reports a missing display with a warning and then a fatal message, which
// aborts. Until the application is up, keep the first warning and turn the
// fatal message into one line and an ordinary exit status.
void startupMessageHandler(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtFatalMsg) {
        const QString reason = startupWarning.isEmpty() ? message.section(QLatin1Char('\n'), 0, 0) : startupWarning;
        qt::printError(qt::toQString(text::tr("Es lässt sich kein Fenster öffnen: %1")).arg(reason));
        std::_Exit(EXIT_FAILURE);
    }
    if (type != QtDebugMsg && startupWarning.isEmpty())
        startupWarning = message;
}

// The icon of the menu entry, for the windows' frames and the task bar, from the raw pixels of each size (a square
// of <size>.argb).
QIcon programIcon()
{
    QIcon icon;
    QDirIterator files(QStringLiteral(":/icons"), QDir::Files);
    while (files.hasNext()) {
        const QResource pixels(files.next());
        const int side = QFileInfo(pixels.fileName()).baseName().toInt();
        if (side > 0 && pixels.compressionAlgorithm() == QResource::NoCompression
            && pixels.size() == qint64(side) * side * qint64(sizeof(QRgb)))
            icon.addPixmap(QPixmap::fromImage(QImage(pixels.data(), side, side, QImage::Format_ARGB32)));
    }
    return icon;
}

// The program's style, palette, fonts and icon, with a line when its font is missing.
void takeLook(QApplication& app)
{
    qt::applyLook(app);
    qt::installAccessibility();
    QApplication::setWindowIcon(programIcon());
    // Wayland's task bars match the windows to the menu entry by this name; X11's by WM_CLASS, which is the
    // program's name as the entry's StartupWMClass says.
    QGuiApplication::setDesktopFileName(QStringLiteral(KETTENREAKTION_APP_ID));
    if (const auto problem = qt::fontProblem())
        qt::printError(*problem);
}

int runApplication(QApplication& app, const std::function<void(lesson::Project&)>& started,
                   const std::function<void(lesson::Project&)>& first)
{
    takeLook(app);
    qt::installQtCatalogue();
    QApplication::setQuitOnLastWindowClosed(false);

    qt::RealClock clock;
    WindowedProgram windowed(clock.clock());
    windowed.program().setEndHandler([] { QCoreApplication::exit(EXIT_SUCCESS); });
    if (const auto error = windowed.start(first)) {
        qt::printError(*error);
        return EXIT_FAILURE;
    }
    if (started)
        started(windowed.project());
    return QApplication::exec();
}

// Qt's notes on the offscreen platform (no raise, no runtime folder) mean nothing to someone writing a video and
// would break the progress line; only its errors are shown.
void exportMessageHandler(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        qt::printError(message);
}

int exportWithApplication(QApplication& app, const video::VideoRequest& request)
{
    takeLook(app);
    runtime::Clock clock;
    WindowedProgram windowed(clock);
    if (const auto error = windowed.start()) {
        qt::printError(*error);
        return EXIT_FAILURE;
    }
    return video::exportRun(windowed.project(), clock, request);
}

} // namespace

int exportVideo(int argc, char** argv, const video::VideoRequest& request)
{
    // Frames are drawn offscreen whatever display there is, or none.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qt::useOwnFontConfiguration();
    qInstallMessageHandler(exportMessageHandler);
    QApplication app(argc, argv);
    try {
        return exportWithApplication(app, request);
    } catch (const std::exception& error) {
        qt::printError(QString::fromUtf8(error.what()));
        return EXIT_FAILURE;
    }
}

int run(int argc, char** argv, const std::function<void(lesson::Project&)>& started,
        const std::function<void(lesson::Project&)>& first)
{
    qt::useOwnFontConfiguration();
    qInstallMessageHandler(startupMessageHandler);
    QApplication app(argc, argv);
    qInstallMessageHandler(nullptr);
    try {
        return runApplication(app, started, first);
    } catch (const std::exception& error) {
        qt::printError(QString::fromUtf8(error.what()));
        return EXIT_FAILURE;
    }
}

} // namespace desktop
