// The floor the program is compared with: a window of Form1's size that does nothing.

#include <QApplication>
#include <QWidget>

namespace {

constexpr int WidthPx = 880;
constexpr int HeightPx = 765;

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(WidthPx, HeightPx);
    window.show();
    return QApplication::exec();
}
