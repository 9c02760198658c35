#include "Startup.h"

#include "Form2Layout.h"
#include "FormWindow.h"
#include "Look.h"
#include "Pictures.h"
#include "Program.h"
#include "Project.h"
#include "RealClock.h"

#include <QApplication>
#include <QFontInfo>
#include <QPalette>
#include <QStyleFactory>

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace shell {

namespace {

QString startupWarning;

void printError(const QString& message)
{
    std::fprintf(stderr, "kettenreaktion: %s\n", qPrintable(message));
}

// Qt reports a missing display with a warning and then a fatal message, which
// aborts. Until the application is up, keep the first warning and turn the
// fatal message into one line and an ordinary exit status.
void startupMessageHandler(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtFatalMsg) {
        const QString reason = startupWarning.isEmpty() ? message.section(QLatin1Char('\n'), 0, 0) : startupWarning;
        printError(QStringLiteral("cannot open a window: %1").arg(reason));
        std::_Exit(EXIT_FAILURE);
    }
    if (type != QtDebugMsg && startupWarning.isEmpty())
        startupWarning = message;
}

void applyLook(QApplication& app)
{
    // One fixed look on every desktop, so the scenes appear as designed.
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QPalette palette = app.palette();
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Button})
        palette.setColor(role, toQColor(rt::ButtonFace));
    // Disabled buttons keep the style's greyed text.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
            palette.setColor(group, role, toQColor(rt::ButtonText));
    }
    app.setPalette(palette);
    app.setFont(toQFont(ButtonFont));

    const QFontInfo font(toQFont(ButtonFont));
    if (font.family() != QLatin1String(FontFamily)) {
        printError(QStringLiteral("the font %1 is missing (Debian package fonts-liberation); using %2")
                       .arg(QLatin1String(FontFamily), font.family()));
    }
}

int runApplication(QApplication& app)
{
    applyLook(app);
    QApplication::setQuitOnLastWindowClosed(false);

    Pictures pictures;
    if (const auto error = pictures.load(scenes::ExplosionPicture)) {
        printError(*error);
        return EXIT_FAILURE;
    }

    RealClock clock;
    rt::Program program(clock.clock(),
                        [&pictures](rt::Form& form) { return std::make_unique<FormWindow>(form, pictures); });
    program.setEndHandler([] { QCoreApplication::exit(EXIT_SUCCESS); });
    Project project(program);
    project.start();
    return QApplication::exec();
}

} // namespace

int run(int argc, char** argv)
{
    qInstallMessageHandler(startupMessageHandler);
    QApplication app(argc, argv);
    qInstallMessageHandler(nullptr);
    try {
        return runApplication(app);
    } catch (const std::exception& error) {
        printError(QString::fromUtf8(error.what()));
        return EXIT_FAILURE;
    }
}

} // namespace shell
