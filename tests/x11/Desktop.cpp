/*
 * Helpers for desktop tests on a real X server. Each query runs a command-line tool (xdotool,
 * xprop or xwininfo) through `runTool` and parses its text output with regular expressions. Input
 * is also sent through xdotool. A failed tool yields empty text, so the parsers fall back to
 * defaults: -1 fields, zero frame margins or an empty title. Window ids are the strings that
 * xdotool and xprop use. `placement` widens the client rectangle from xwininfo by the window
 * manager's frame extents to get the frame. The cursor name is read through Xlib and XFixes, and
 * screenshots cover the whole primary screen.
 */
#include "tests/x11/Desktop.h"

#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <memory>

namespace desktop {

namespace {

// Each tool call may take at most this long before it is killed.
constexpr int ToolTimeoutMs = 10'000;

// Runs one of the X tools and returns what it printed; empty if it failed or found nothing.
QString runTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    // Starting from the test's own environment keeps the display the tools must reach.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Titles are UTF-8; the tools print them as such only in a UTF-8 locale.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    // On timeout the process is killed and reaped before returning, so no tool outlives the call.
    if (!process.waitForFinished(ToolTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        qWarning("%s did not finish", qPrintable(program));
        return {};
    }
    // A crash or a nonzero exit, such as a search that matched nothing, counts as empty output.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

int field(const QString& text, const QString& name)
{
    // Matches a line such as "  Width: 880" and yields 880. The name is escaped so that its spaces
    // and hyphens match literally.
    const QRegularExpression pattern(QStringLiteral("^\\s*%1:\\s*(-?\\d+)").arg(QRegularExpression::escape(name)),
                                     QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = pattern.match(text);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

QRect windowRect(const QString& info)
{
    // Absolute upper-left X and Y, then width and height, give the client rectangle on screen.
    return {field(info, QStringLiteral("Absolute upper-left X")), field(info, QStringLiteral("Absolute upper-left Y")),
            field(info, QStringLiteral("Width")), field(info, QStringLiteral("Height"))};
}

// The widths of the frame that the window manager drew around a window: left, right, top, bottom.
QMargins frameExtents(const WindowId& window)
{
    const QString output
        = runTool(QStringLiteral("xprop"), {QStringLiteral("-id"), window, QStringLiteral("_NET_FRAME_EXTENTS")});
    // The property prints as "= left, right, top, bottom".
    const QRegularExpressionMatch match
        = QRegularExpression(QStringLiteral("= (\\d+), (\\d+), (\\d+), (\\d+)")).match(output);
    // With no frame property, the margins are zero and the frame equals the client, which `launch`
    // reads as "not framed yet".
    if (!match.hasMatch())
        return {};
    // QMargins takes left, top, right, bottom, hence the order 1, 3, 2, 4. For example, "= 2, 3,
    // 20, 4" gives QMargins(2, 20, 3, 4).
    return {match.captured(1).toInt(), match.captured(3).toInt(), match.captured(2).toInt(), match.captured(4).toInt()};
}

} // namespace

std::optional<WindowId> findWindow(const QString& wanted)
{
    // The search matches the title's plain beginning, as the tool reads titles in more than one
    // encoding; the exact title is compared afterwards.
    const QString plain = wanted.left(wanted.indexOf(QRegularExpression(QStringLiteral("[^ A-Za-z0-9-]"))));
    // The caret anchors the prefix at the start of the title.
    const QString pattern = QLatin1Char('^') + plain;
    const QStringList found
        = runTool(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--name"), pattern})
              .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& window : found) {
        // The first candidate whose exact title matches wins.
        if (title(window) == wanted)
            return window;
    }
    return std::nullopt;
}

QString title(const WindowId& window)
{
    const QString output
        = runTool(QStringLiteral("xprop"), {QStringLiteral("-id"), window, QStringLiteral("_NET_WM_NAME")});
    const QRegularExpressionMatch match
        = QRegularExpression(QStringLiteral("= \"(.*)\"$"), QRegularExpression::MultilineOption).match(output);
    // With no match, `captured(1)` is empty, which never equals a non-empty wanted title.
    return match.captured(1);
}

Placement placement(const WindowId& window)
{
    const QString info = runTool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window});
    const QRect client = windowRect(info);
    // The window counts as mapped only when xwininfo reports it viewable.
    return {client, client.marginsAdded(frameExtents(window)), info.contains(QLatin1String("Map State: IsViewable"))};
}

std::optional<WindowId> focusedWindow()
{
    // Trimming drops the newline, so the id compares equal to ids from `findWindow`.
    const QString focused = runTool(QStringLiteral("xdotool"), {QStringLiteral("getwindowfocus")}).trimmed();
    if (focused.isEmpty())
        return std::nullopt;
    return focused;
}

void moveMouse(QPoint screenPx)
{
    // `--sync` waits until the pointer has arrived, so a click that follows lands at this point.
    runTool(QStringLiteral("xdotool"),
            {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(screenPx.x()),
             QString::number(screenPx.y())});
}

void clickAt(QPoint screenPx)
{
    moveMouse(screenPx);
    runTool(QStringLiteral("xdotool"), {QStringLiteral("click"), QStringLiteral("1")});
}

void pressKeys(const QStringList& keys)
{
    runTool(QStringLiteral("xdotool"), QStringList{QStringLiteral("key")} + keys);
}

void pressKeysAtOnce(const QStringList& keys)
{
    // Unlike `pressKeys`, this passes a zero delay, so xdotool sends the keys without pausing
    // between them.
    runTool(QStringLiteral("xdotool"),
            QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("0")} + keys);
}

QString pointerShape()
{
    // The deleter closes the display on every return path.
    const std::unique_ptr<Display, decltype(&XCloseDisplay)> display(XOpenDisplay(nullptr), XCloseDisplay);
    if (!display)
        return {};
    const std::unique_ptr<XFixesCursorImage, decltype(&XFree)> cursor(XFixesGetCursorImage(display.get()), XFree);
    // An unnamed cursor gives an empty name, the same as a failure to read it.
    if (!cursor || !cursor->name)
        return {};
    return QString::fromLatin1(cursor->name);
}

QImage screenshot()
{
    // Grabbing window 0 takes the whole screen. RGB32 lets grabs be compared with ==.
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
}

void save(const QImage& image, const QString& name)
{
    const QDir folder(QDir::current().filePath(QStringLiteral("screenshots")));
    // Creates the folder if missing; a later save under the same name replaces the file.
    folder.mkpath(QStringLiteral("."));
    image.save(folder.filePath(name + QStringLiteral(".png")));
}

} // namespace desktop
