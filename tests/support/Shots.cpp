#include "tests/support/Shots.h"

#include "hosts/desktop/WindowedProgram.h"
#include "hosts/qt/FormWindow.h"
#include "scenes/critical/Form2.h"
#include "scenes/subcritical/Form1.h"

#include <QCoreApplication>
#include <QDir>
#include <QPixmap>

#include <array>
#include <span>
#include <stdexcept>

namespace screenshots {

namespace {

using Ms = runtime::Clock::Ms;

// A picture of a window taken a number of milliseconds after its Start.
struct Shot {
    const char* name;
    Ms afterStart;
};

constexpr std::array SubcriticalShots{
    Shot{"subcritical-running.png", 3500}, // both fissions done, their neutrons on their way
    Shot{"subcritical-end.png", 13000}, // both timers have stopped themselves
};
constexpr std::array CriticalShots{
    Shot{"critical-cascade.png", 5600}, // the first wave of the cascade is about to split
    Shot{"critical-photograph.png", 7000}, // the photograph covers the window
};

using Take = std::function<void(const runtime::Form&, const char*, Ms)>;

// Takes a picture of the idle window, presses its Start and takes the others.
void shoot(runtime::Clock& clock, const runtime::Form& form, runtime::CommandButton& start, const char* idle,
           std::span<const Shot> shots, const Take& take)
{
    take(form, idle, Idle);
    start.press();
    const Ms startedAt = clock.now();
    for (const Shot& shot : shots) {
        clock.advanceTo(startedAt + shot.afterStart);
        take(form, shot.name, shot.afterStart);
    }
}

} // namespace

QImage picture(const runtime::Form& form)
{
    QCoreApplication::processEvents();
    auto* window = dynamic_cast<qt::FormWindow*>(form.host());
    if (!window)
        throw std::runtime_error("no window to take a picture of");
    return window->grab().toImage();
}

QString savePicture(const runtime::Form& form, const QString& folder, const char* name)
{
    QString path = QDir(folder).filePath(QString::fromLatin1(name));
    if (!picture(form).save(path))
        throw std::runtime_error("cannot write " + path.toStdString());
    return path;
}

void playShots(runtime::Clock& clock, desktop::WindowedProgram& windowed, const Take& take)
{
    if (const auto error = windowed.start())
        throw std::runtime_error(error->toStdString());
    scenes::Form1& form1 = windowed.project().Form1();
    shoot(clock, form1, form1.Command1, "subcritical-start.png", SubcriticalShots, take);
    form1.Command2.press();
    scenes::Form2& form2 = windowed.project().Form2();
    shoot(clock, form2, form2.Command1, "critical-start.png", CriticalShots, take);
}

} // namespace screenshots
