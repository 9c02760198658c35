// Renders the manual's six moments offscreen with the desktop's windows and writes, beside each picture, what the
// browser edition's frames are compared with: usage `qt_frames <folder>`. frames.json lists the moments in the
// order they were played, and for each the shapes and labels as drawn: a shape's circle in pixels, whether it can
// be seen (shown and not under the photograph), and each label's lines as the desktop breaks them. texts.json holds
// every language's texts as the desktop's windows show them: titles, labels with their lines and font sizes, and
// buttons before and after Start.

#include "core/text/Text.h"
#include "hosts/desktop/WindowedProgram.h"
#include "hosts/qt/Look.h"
#include "scenes/critical/Form2.h"
#include "scenes/subcritical/Form1.h"
#include "tests/support/Shots.h"
#include "tests/support/ToolApplication.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextLayout>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace {

QJsonObject toJson(const QRect& rect)
{
    return {{"left", rect.left()}, {"top", rect.top()}, {"width", rect.width()}, {"height", rect.height()}};
}

// The lines of a label's caption as the painter breaks them: word-wrapped to the label's width in its font.
QJsonArray lines(const runtime::Label& label)
{
    const QString text = QString::fromStdString(label.Caption);
    QTextLayout layout(text, qt::labelFont(label));
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    QJsonArray result;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(qt::toPixels(label.box()).width());
        result.append(text.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    return result;
}

// Whether a visible image painted above the element covers its whole box.
bool covered(const runtime::Form& form, const runtime::Visual& visual)
{
    bool above = false;
    for (const runtime::Visual* other : form.paintingOrder()) {
        if (above && other->kind() == runtime::Kind::Image && other->Visible
            && qt::toPixels(other->box()).contains(qt::toPixels(visual.box())))
            return true;
        above = above || other == &visual;
    }
    return false;
}

// Whether the element can be seen: shown, inside the client area, and not under a visible image painted above it.
bool seen(const runtime::Form& form, const runtime::Visual& visual)
{
    const QRect client(0, 0, qt::toPixels(form.clientWidth()), qt::toPixels(form.clientHeight()));
    return visual.Visible && client.intersects(qt::toPixels(visual.box())) && !covered(form, visual);
}

QJsonObject describe(const runtime::Form& form, const char* picture, runtime::Clock::Ms afterStart)
{
    QJsonObject shapes;
    QJsonObject labels;
    for (const runtime::Visual* visual : form.paintingOrder()) {
        const QString name = QString::fromStdString(visual->qualifiedName());
        const bool isSeen = seen(form, *visual);
        if (visual->kind() == runtime::Kind::Shape) {
            QJsonObject shape = toJson(qt::circleRect(visual->box()));
            shape.insert("seen", isSeen);
            shapes.insert(name, shape);
        } else if (visual->kind() == runtime::Kind::Label) {
            QJsonObject label = toJson(qt::toPixels(visual->box()));
            label.insert("visible", bool(visual->Visible));
            label.insert("seen", isSeen);
            label.insert("lines", lines(static_cast<const runtime::Label&>(*visual)));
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
QJsonObject texts(runtime::Form& form)
{
    QJsonObject labels;
    for (const runtime::Visual* visual : form.paintingOrder()) {
        if (visual->kind() != runtime::Kind::Label)
            continue;
        const auto& label = static_cast<const runtime::Label&>(*visual);
        labels.insert(qt::toQString(label.name()),
                      QJsonObject{{"text", qt::toQString(label.Caption.get())},
                                  {"lines", lines(label)},
                                  {"fontPx", qt::labelFont(label).pixelSize()}});
    }
    QJsonObject buttons;
    for (const runtime::CommandButton* button : form.buttons())
        buttons.insert(qt::toQString(button->name()), QJsonArray{qt::toQString(button->Caption.get())});
    form.button("Command1").press();
    for (const runtime::CommandButton* button : form.buttons()) {
        QJsonArray captions = buttons.value(qt::toQString(button->name())).toArray();
        captions.append(qt::toQString(button->Caption.get()));
        buttons.insert(qt::toQString(button->name()), captions);
    }
    return {{"caption", qt::toQString(form.caption())}, {"labels", labels}, {"buttons", buttons}};
}

void writeTexts(const QString& folder)
{
    QJsonObject languages;
    for (const text::Language& language : text::languages()) {
        text::choose(language.code);
        runtime::Clock clock;
        desktop::WindowedProgram windowed(clock);
        QJsonObject windows{{"Form1", texts(windowed.project().Form1())}};
        windows.insert("Form2", texts(windowed.project().Form2()));
        languages.insert(qt::toQString(language.code), windows);
    }
    text::choose(text::languages().front().code);
    writeJson(folder, QStringLiteral("texts.json"), QJsonDocument(languages));
}

void renderAll(const QString& folder)
{
    if (!QDir().mkpath(folder))
        throw std::runtime_error("cannot create the folder " + folder.toStdString());
    runtime::Clock clock;
    desktop::WindowedProgram windowed(clock);
    QJsonArray frames;
    screenshots::playShots(clock, windowed,
                           [&](const runtime::Form& form, const char* name, runtime::Clock::Ms afterStart) {
                               screenshots::savePicture(form, folder, name);
                               frames.append(describe(form, name, afterStart));
                           });
    writeJson(folder, QStringLiteral("frames.json"), QJsonDocument(frames));
}

} // namespace

int main(int argc, char** argv)
{
    return runDrawingTool("qt_frames", argc, argv, [&argc, argv] {
        if (argc != 2) {
            std::fprintf(stderr, "usage: qt_frames <folder>\n");
            return EXIT_FAILURE;
        }
        renderAll(QString::fromLocal8Bit(argv[1]));
        writeTexts(QString::fromLocal8Bit(argv[1]));
        return EXIT_SUCCESS;
    });
}
