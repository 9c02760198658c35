// The floor the program is compared with: a window of Form1's size that does
// nothing. Built a second time with one push button, it shows what a single
// line of text costs, fonts and all.

#include <QApplication>
#include <QPushButton>
#include <QWidget>

#ifndef PROBE_WITH_BUTTON
#define PROBE_WITH_BUTTON 0
#endif

namespace {

constexpr int WidthPx = 880;
constexpr int HeightPx = 765;
constexpr bool WithButton = PROBE_WITH_BUTTON;
// Where Form1 has its Start button, in pixels.
constexpr QRect ButtonRect(176, 608, 65, 33);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(WidthPx, HeightPx);
    if constexpr (WithButton) {
        auto* button = new QPushButton(QStringLiteral("Start"), &window);
        button->setGeometry(ButtonRect);
    }
    window.show();
    return QApplication::exec();
}
