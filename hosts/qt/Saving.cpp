#include "hosts/qt/Saving.h"

#include "core/text/Text.h"
#include "hosts/qt/CanvasPainter.h"
#include "hosts/qt/Look.h"

#include <QBuffer>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QMessageBox>
#include <QPainter>
#include <QSaveFile>
#include <QStandardPaths>

namespace qt {

namespace {

// Pictures for a worksheet are saved at twice the size they have on screen, so that they print sharply.
constexpr qreal PrintScale = 2;

QByteArray contentsOf(const runtime::SavedFile& file)
{
    if (file.picture)
        return pngOf(*file.picture);
    return QByteArray::fromStdString(file.contents);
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
    QImage image(box.size() * PrintScale, QImage::Format_RGB32);
    image.setDevicePixelRatio(PrintScale);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.translate(-box.topLeft());
        paintCanvas(painter, canvas);
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

QString writeFiles(const QString& chosen, const runtime::SaveRequest& request)
{
    // The name without the first file's ending, or without its extension where the user wrote only that.
    QString stem = chosen;
    const QString firstEnding = request.files.empty() ? QString() : toQString(request.files.front().ending);
    if (stem.endsWith(firstEnding))
        stem.chop(firstEnding.size());
    else if (stem.endsWith(extensionOf(firstEnding)))
        stem.chop(extensionOf(firstEnding).size());
    for (const runtime::SavedFile& file : request.files) {
        const QString name = stem + toQString(file.ending);
        const QByteArray contents = contentsOf(file);
        QSaveFile saved(name);
        if (!saved.open(QIODevice::WriteOnly) || saved.write(contents) != contents.size() || !saved.commit()) {
            return toQString(text::tr("Die Datei %1 kann nicht geschrieben werden: %2"))
                .arg(QDir::toNativeSeparators(name), saved.errorString());
        }
    }
    return {};
}

void saveWithDialog(QWidget* parent, const runtime::SaveRequest& request)
{
    if (request.files.empty())
        return;
    const QString ending = toQString(request.files.front().ending);
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString offered = QDir(folder).filePath(toQString(request.name) + ending);
    QFileDialog dialog(parent, toQString(text::tr("Speichern …")), offered, QStringLiteral("*") + extensionOf(ending));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.selectFile(offered);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString error = writeFiles(dialog.selectedFiles().front(), request);
    if (!error.isEmpty())
        QMessageBox::warning(parent, toQString(text::tr("Speichern …")), error);
}

} // namespace qt
