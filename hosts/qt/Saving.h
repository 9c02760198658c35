#pragma once

#include "core/runtime/Form.h"

#include <QByteArray>
#include <QString>

class QWidget;

namespace qt {

// A canvas's picture, drawn offscreen by its own Paint at twice its size, as PNG data for print.
QByteArray pngOf(const runtime::Canvas& canvas);

// Writes each file of the request under the chosen name, with the ending of the first file taken off and each
// file's own ending put on, each whole or not at all. Returns the first error, or an empty text.
QString writeFiles(const QString& chosen, const runtime::SaveRequest& request);

// Asks in a file dialog over parent where to save the request's files, writes them there, and tells of a failure.
void saveWithDialog(QWidget* parent, const runtime::SaveRequest& request);

} // namespace qt
