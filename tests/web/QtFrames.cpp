// Renders the README's six moments offscreen with the desktop's windows and writes, beside each picture, what the
// browser edition's frames are compared with: usage `qt_frames <folder>`. frames.json lists the moments in the
// order they were played, and for each the shapes and labels as drawn: a shape's circle in pixels, whether it can
// be seen (shown and not under the photograph), and each label's lines as the desktop breaks them. texts.json holds
// every language's texts as the desktop's windows show them: titles, labels with their lines and font sizes, and
// buttons before and after Start.

#include "FontConfiguration.h"
#include "Form1.h"
#include "Form2.h"
#include "Look.h"
#include "Shots.h"
#include "Text.h"
#include "WindowedProgram.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextLayout>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>

namespace {

QJsonObject toJson(const QRect& rect)
{
    return {{"left", rect.left()}, {"top", rect.top()}, {"width", rect.width()}, {"height", rect.height()}};
}

// The lines of a label's caption as the painter breaks them: word-wrapped to the label's width in its font.
QJsonArray lines(const rt::Label& label)
{
    const QString text = QString::fromStdString(label.Caption);
    QTextLayout layout(text, shell::labelFont(label));
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    QJsonArray result;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(shell::toPixels(label.box()).width());
        result.append(text.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    return result;
}

// Whether a visible image painted above the element covers its whole box.
bool covered(const rt::Form& form, const rt::Visual& visual)
{
    bool above = false;
    for (const rt::Visual* other : form.paintingOrder()) {
        if (above && other->kind() == rt::Kind::Image && other->Visible
            && shell::toPixels(other->box()).contains(shell::toPixels(visual.box())))
            return true;
        above = above || other == &visual;
    }
    return false;
}

// Whether the element can be seen: shown, inside the client area, and not under a visible image painted above it.
bool seen(const rt::Form& form, const rt::Visual& visual)
{
    const QRect client(0, 0, shell::toPixels(form.clientWidth()), shell::toPixels(form.clientHeight()));
    return visual.Visible && client.intersects(shell::toPixels(visual.box())) && !covered(form, visual);
}

QJsonObject describe(const rt::Form& form, const char* picture, rt::Clock::Ms afterStart)
{
    QJsonObject shapes;
    QJsonObject labels;
    for (const rt::Visual* visual : form.paintingOrder()) {
        const QString name = QString::fromStdString(visual->qualifiedName());
        const bool isSeen = seen(form, *visual);
        if (visual->kind() == rt::Kind::Shape) {
            QJsonObject shape = toJson(shell::circleRect(visual->box()));
            shape.insert("seen", isSeen);
            shapes.insert(name, shape);
        } else if (visual->kind() == rt::Kind::Label) {
            QJsonObject label = toJson(shell::toPixels(visual->box()));
            label.insert("visible", bool(visual->Visible));
            label.insert("seen", isSeen);
            label.insert("lines", lines(static_cast<const rt::Label&>(*visual)));
            labels.insert(name, label);
        }
    }
    return {{"window", QString::fromStdString(form.name())},
            {"picture", QString::fromLatin1(picture)},
            {"afterStart", afterStart == screenshots::Idle ? QJsonValue() : QJsonValue(qint64(afterStart))},
            {"shapes", shapes},
            {"labels", labels}};
}

void writeJson(const QString& folder, const QString& name, const QJsonDocument& json)
{
    QFile file(QDir(folder).filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(json.toJson()) < 0)
        throw std::runtime_error("cannot write " + file.fileName().toStdString());
}

// A window's texts: its title, its labels, and its buttons' captions before Start and after it.
QJsonObject texts(rt::Form& form)
{
    QJsonObject labels;
    for (const rt::Visual* visual : form.paintingOrder()) {
        if (visual->kind() != rt::Kind::Label)
            continue;
        const auto& label = static_cast<const rt::Label&>(*visual);
        labels.insert(shell::toQString(label.name()),
                      QJsonObject{{"text", shell::toQString(label.Caption.get())},
                                  {"lines", lines(label)},
                                  {"fontPx", shell::labelFont(label).pixelSize()}});
    }
    QJsonObject buttons;
    for (const rt::CommandButton* button : form.buttons())
        buttons.insert(shell::toQString(button->name()), QJsonArray{shell::toQString(button->Caption.get())});
    form.button("Command1").press();
    for (const rt::CommandButton* button : form.buttons()) {
        QJsonArray captions = buttons.value(shell::toQString(button->name())).toArray();
        captions.append(shell::toQString(button->Caption.get()));
        buttons.insert(shell::toQString(button->name()), captions);
    }
    return {{"caption", shell::toQString(form.caption())}, {"labels", labels}, {"buttons", buttons}};
}

void writeTexts(const QString& folder)
{
    QJsonObject languages;
    for (const text::Language& language : text::languages()) {
        text::choose(language.code);
        rt::Clock clock;
        shell::WindowedProgram windowed(clock);
        QJsonObject windows{{"Form1", texts(windowed.project().Form1())}};
        windows.insert("Form2", texts(windowed.project().Form2()));
        languages.insert(shell::toQString(language.code), windows);
    }
    text::choose(text::languages().front().code);
    writeJson(folder, QStringLiteral("texts.json"), QJsonDocument(languages));
}

void renderAll(const QString& folder)
{
    if (!QDir().mkpath(folder))
        throw std::runtime_error("cannot create the folder " + folder.toStdString());
    rt::Clock clock;
    shell::WindowedProgram windowed(clock);
    QJsonArray frames;
    screenshots::playShots(clock, windowed, [&](const rt::Form& form, const char* name, rt::Clock::Ms afterStart) {
        screenshots::savePicture(form, folder, name);
        frames.append(describe(form, name, afterStart));
    });
    writeJson(folder, QStringLiteral("frames.json"), QJsonDocument(frames));
}

} // namespace

int main(int argc, char** argv)
{
    shell::useOwnFontConfiguration();
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: qt_frames <folder>\n");
        return EXIT_FAILURE;
    }
    shell::applyLook(app);
    try {
        renderAll(QString::fromLocal8Bit(argv[1]));
        writeTexts(QString::fromLocal8Bit(argv[1]));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "qt_frames: %s\n", error.what());
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
