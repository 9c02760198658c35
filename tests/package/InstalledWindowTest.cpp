#include "tests/x11/Desktop.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QTest>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <memory>
#include <optional>
#include <vector>

using desktop::WindowId;

namespace {

// How long the installed program may take to show its first window; the wait ends as soon as it has.
constexpr int WindowTimeoutMs = 30'000;
const QString Form1Title = QStringLiteral("Unterkritische Masse - keine Spaltkaskade möglich");

// The root of the unpacked package, as the package tests extract it.
QString installedRoot()
{
    return qEnvironmentVariable("KR_INSTALLED_ROOT");
}

// A 32-bit property of a window, as X hands it to a client: each item in a long.
std::vector<unsigned long> cardinals(const WindowId& window, const char* name)
{
    const std::unique_ptr<Display, decltype(&XCloseDisplay)> display(XOpenDisplay(nullptr), XCloseDisplay);
    if (!display)
        return {};
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display.get(), window.toULong(), XInternAtom(display.get(), name, False), 0,
                                          LONG_MAX, False, XA_CARDINAL, &type, &format, &count, &remaining, &data);
    const std::unique_ptr<unsigned char, decltype(&XFree)> owned(data, XFree);
    if (status != Success || format != 32 || !data)
        return {};
    const auto* items = reinterpret_cast<const unsigned long*>(data);
    return {items, items + count};
}

// The images of _NET_WM_ICON: each a width, a height and that many ARGB pixels, row by row.
QList<QImage> windowIcons(const WindowId& window)
{
    const std::vector<unsigned long> data = cardinals(window, "_NET_WM_ICON");
    QList<QImage> icons;
    std::size_t at = 0;
    while (at + 2 <= data.size()) {
        const int width = static_cast<int>(data[at]);
        const int height = static_cast<int>(data[at + 1]);
        at += 2;
        if (width <= 0 || height <= 0 || at + std::size_t(width) * std::size_t(height) > data.size())
            return {};
        QImage image(width, height, QImage::Format_ARGB32);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x)
                image.setPixel(x, y, static_cast<QRgb>(data[at++]));
        }
        icons << image;
    }
    return icons;
}

// The value of a key of the installed desktop file's entry.
QString desktopEntry(const QString& key)
{
    const QString appId = QStringLiteral(KETTENREAKTION_APP_ID);
    QFile file(installedRoot() + QStringLiteral("/usr/share/applications/%1.desktop").arg(appId));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    const QString prefix = key + QLatin1Char('=');
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(prefix))
            return line.mid(prefix.size());
    }
    return {};
}

} // namespace

// The program as the package installs it, started on a desktop: its window carries the installed icon and names
// itself so that task bars match it to the installed menu entry.
class InstalledWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void windowHasTitleAndIcon();

private:
    QProcess m_program;
};

void InstalledWindowTest::init()
{
    QVERIFY2(!installedRoot().isEmpty(), "KR_INSTALLED_ROOT does not name the unpacked package");
    m_program.setProcessChannelMode(QProcess::ForwardedChannels);
    m_program.start(installedRoot() + QStringLiteral("/usr/bin/kettenreaktion"), {});
    QVERIFY2(m_program.waitForStarted(), qPrintable(m_program.errorString()));
}

void InstalledWindowTest::cleanup()
{
    m_program.kill();
    m_program.waitForFinished();
}

void InstalledWindowTest::windowHasTitleAndIcon()
{
    std::optional<WindowId> window;
    QTRY_VERIFY_WITH_TIMEOUT((window = desktop::findWindow(Form1Title)).has_value(), WindowTimeoutMs);

    const QString iconName = desktopEntry(QStringLiteral("Icon"));
    QCOMPARE(iconName, QStringLiteral(KETTENREAKTION_APP_ID));
    const QDir hicolor(installedRoot() + QStringLiteral("/usr/share/icons/hicolor"));
    const QStringList installedSizes = hicolor.entryList({QStringLiteral("*x*")}, QDir::Dirs, QDir::Name);
    QVERIFY2(!installedSizes.isEmpty(), "the package installs no icon in pixel sizes");

    const QList<QImage> icons = windowIcons(*window);
    QSet<QString> shownSizes;
    for (const QImage& icon : icons) {
        const QString size = QStringLiteral("%1x%2").arg(icon.width()).arg(icon.height());
        QVERIFY2(installedSizes.contains(size), qPrintable(QStringLiteral("the window shows an icon of %1").arg(size)));
        // Pixmaps hold their pixels premultiplied, which rounds the colour of translucent ones; the installed picture
        // takes the same way.
        const QImage installed = QImage(hicolor.filePath(QStringLiteral("%1/apps/%2.png").arg(size, iconName)))
                                     .convertToFormat(QImage::Format_ARGB32_Premultiplied)
                                     .convertToFormat(QImage::Format_ARGB32);
        QVERIFY2(icon == installed,
                 qPrintable(QStringLiteral("the window's %1 icon differs from the installed one").arg(size)));
        shownSizes << size;
    }
    // Frames draw the icon at 16 px, task bars at 32 px: both are there, not scaled from another size.
    for (const QString& size : {QStringLiteral("16x16"), QStringLiteral("32x32")})
        QVERIFY2(shownSizes.contains(size), qPrintable(QStringLiteral("the window has no icon of %1").arg(size)));

    // WM_CLASS holds two strings, the instance and the class; task bars match StartupWMClass to the class.
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), *window, QStringLiteral("WM_CLASS")});
    QVERIFY(xprop.waitForFinished());
    const QString wmClass = QString::fromUtf8(xprop.readAllStandardOutput());
    QVERIFY2(wmClass.trimmed().endsWith(QStringLiteral(", \"%1\"").arg(desktopEntry(QStringLiteral("StartupWMClass")))),
             qPrintable(wmClass));
}

QTEST_GUILESS_MAIN(InstalledWindowTest)
#include "InstalledWindowTest.moc"
