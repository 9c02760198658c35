#pragma once

#include "core/runtime/Form.h"
#include "core/table/Table.h"

#include <QByteArray>
#include <QString>

class QWidget;

namespace qt {

// A canvas's picture, drawn offscreen by its own Paint at twice its size, as PNG data for print.
QByteArray pngOf(const runtime::Canvas& canvas);

// Writes each file of the request under the chosen name, with the ending of the first file taken off and each
// file's own ending put on, each whole or not at all, its tables in the dialect given. Returns the first error, or
// an empty text.
QString writeFiles(const QString& chosen, const runtime::SaveRequest& request,
                   table::Dialect dialect = table::Dialect::Comma);

// Why the file cannot be written, in the language chosen, as far as can be told before writing: a folder in its
// place, no such folder, or no right to write there. Empty where nothing stands in the way.
QString refusalToWrite(const QString& path);

// Writes the contents to the file, whole or not at all. Returns why that failed, in the language chosen, or an
// empty text.
QString writeWhole(const QString& path, const QByteArray& contents);

// Asks in a file dialog over parent where to save the request's files, and in which dialect where they hold a table,
// writes them there, and tells of a failure. The dialog opens in the documents folder, or in the home folder where
// there is none.
void saveWithDialog(QWidget* parent, const runtime::SaveRequest& request);

} // namespace qt
