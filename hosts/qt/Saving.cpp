/*
 * Turns a runtime::SaveRequest into files on disk. saveWithDialog() asks for a name in Qt's file
 * dialog, and for tables the chosen filter picks the dialect. writeFiles() cuts a stem from the
 * chosen name and writes each file as stem plus its ending through writeWhole(). writeWhole()
 * first checks refusalToWrite(), then writes through QSaveFile. contentsOf() gives a canvas as
 * PNG, a table in the dialect, or else the text as it is. Every error comes back as a sentence, an
 * empty string means success, and the first error stops the remaining files.
 */
#include "hosts/qt/Saving.h"

#include "core/text/Text.h"
#include "hosts/qt/CanvasPainter.h"
#include "hosts/qt/Look.h"

#include <QBuffer>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QMessageBox>
#include <QPainter>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>
#include <variant>

namespace qt {

namespace {

// Pictures for a worksheet are saved at twice the size they have on screen, so that they print sharply.
constexpr qreal PrintScale = 2;

QByteArray contentsOf(const runtime::SavedFile& file, table::Dialect dialect)
{
    // The contents variant holds a canvas pointer, a table or a string; the dialect matters only
    // for a table.
    if (const auto* picture = std::get_if<const runtime::Canvas*>(&file.contents))
        return pngOf(**picture);
    if (const auto* sheet = std::get_if<table::Table>(&file.contents))
        return QByteArray::fromStdString(table::write(*sheet, dialect));
    return QByteArray::fromStdString(std::get<std::string>(file.contents));
}

bool holdsTable(const runtime::SaveRequest& request)
{
    return std::any_of(request.files.begin(), request.files.end(), [](const runtime::SavedFile& file) {
        return std::holds_alternative<table::Table>(file.contents);
    });
}

// The folder a save dialog opens in: the documents folder where the user has one, else the home folder, which
// every user has.
QString saveFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

// ".csv" of "-2.csv".
QString extensionOf(const QString& ending)
{
    return ending.mid(ending.lastIndexOf(QLatin1Char('.')));
}

} // namespace

QByteArray pngOf(const runtime::Canvas& canvas)
{
    const QRect box = toPixels(canvas.box());
    // The image has twice the canvas's pixels; the device pixel ratio lets the painter still draw
    // in the canvas's own pixels. For example, a 300x200 box gives a 600x400 image.
    QImage image(box.size() * PrintScale, QImage::Format_RGB32);
    image.setDevicePixelRatio(PrintScale);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        // Shifting by the box's top-left puts the canvas's corner at the image's origin.
        painter.translate(-box.topLeft());
        paintCanvas(painter, canvas);
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

QString writeFiles(const QString& chosen, const runtime::SaveRequest& request, table::Dialect dialect)
{
    // The name without the first file's ending, or without its extension where the user wrote only that.
    QString stem = chosen;
    // With no files, the ending is empty, nothing is chopped and nothing is written.
    const QString firstEnding = request.files.empty() ? QString() : toQString(request.files.front().ending);
    // For example, with endings "-1.csv" and "-2.csv", both "report-1.csv" and "report.csv" give
    // the stem "report". The files written are then "report-1.csv" and "report-2.csv".
    if (stem.endsWith(firstEnding))
        stem.chop(firstEnding.size());
    else if (stem.endsWith(extensionOf(firstEnding)))
        stem.chop(extensionOf(firstEnding).size());
    for (const runtime::SavedFile& file : request.files) {
        QString error = writeWhole(stem + toQString(file.ending), contentsOf(file, dialect));
        if (!error.isEmpty())
            return error;
    }
    return {};
}

QString refusalToWrite(const QString& path)
{
    const QFileInfo target(path);
    const QString name = QDir::toNativeSeparators(path);
    const QString cannot = toQString(text::tr("Die Datei %1 kann nicht geschrieben werden: %2"));
    // The checks run in order: a folder at the path, then a missing folder, then no permission to
    // write.
    if (target.isDir())
        return cannot.arg(name, toQString(text::tr("Ist ein Ordner")));
    if (!target.absoluteDir().exists())
        return toQString(text::tr("Den Ordner %1 gibt es nicht.")).arg(QDir::toNativeSeparators(target.absolutePath()));
    // Both the folder and any existing file must be writable.
    if (!QFileInfo(target.absolutePath()).isWritable() || (target.exists() && !target.isWritable()))
        return cannot.arg(name, toQString(text::tr("Dort darf nicht geschrieben werden.")));
    return {};
}

QString writeWhole(const QString& path, const QByteArray& contents)
{
    if (QString refusal = refusalToWrite(path); !refusal.isEmpty())
        return refusal;
    QSaveFile saved(path);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves any existing file as it was.
    if (!saved.open(QIODevice::WriteOnly) || saved.write(contents) != contents.size() || !saved.commit()) {
        return toQString(text::tr("Die Datei %1 kann nicht geschrieben werden: %2"))
            .arg(QDir::toNativeSeparators(path), saved.errorString());
    }
    return {};
}

void saveWithDialog(QWidget* parent, const runtime::SaveRequest& request)
{
    // A request with no files opens no dialog.
    if (request.files.empty())
        return;
    const QString ending = toQString(request.files.front().ending);
    const QString offered = QDir(saveFolder()).filePath(toQString(request.name) + ending);
    const QString pattern = QStringLiteral(" (*") + extensionOf(ending) + QLatin1Char(')');
    // A table is offered in each dialect, and the dialog's filter is the choice of dialect.
    QStringList filters;
    if (holdsTable(request)) {
        for (const table::Dialect dialect : table::Dialects)
            filters << toQString(table::describe(dialect)) + pattern;
    } else {
        filters << QStringLiteral("*") + extensionOf(ending);
    }
    QFileDialog dialog(parent, toQString(text::tr("Speichern …")), offered);
    dialog.setNameFilters(filters);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Qt draws the dialog itself, so its texts come from Qt's own catalogue.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.selectFile(offered);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    // A filter that is not in the list gives index -1, which is clamped to 0, the first dialect. A
    // request without a table has a single filter, whose dialect is never used.
    const auto chosen = static_cast<std::size_t>(std::max<qsizetype>(0, filters.indexOf(dialog.selectedNameFilter())));
    const table::Dialect dialect = chosen < table::Dialects.size() ? table::Dialects[chosen] : table::Dialects.front();
    const QString error = writeFiles(dialog.selectedFiles().front(), request, dialect);
    if (!error.isEmpty())
        QMessageBox::warning(parent, toQString(text::tr("Speichern …")), error);
}

} // namespace qt
