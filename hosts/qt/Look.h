#pragma once

#include "core/runtime/Colour.h"
#include "core/runtime/Elements.h"
#include "core/runtime/Pixels.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

#include <optional>
#include <string_view>

class QApplication;

namespace qt {

// The face drawn in place of "MS Sans Serif": metric-compatible, free and packaged for Debian.
inline constexpr const char* FontFamily = "Liberation Sans";

// Gives the application one fixed style, palette and font on every desktop, so the scenes appear as designed.
void applyLook(QApplication& app);
// Why text cannot be drawn in FontFamily, or nothing if it can.
std::optional<QString> fontProblem();

QColor toQColor(runtime::Colour colour);
// A text of the toolkit-free code, which is UTF-8.
QString toQString(std::string_view text);
QFont toQFont(const runtime::Font& font);
// How a label's caption is laid out in its box: from the top left, wrapped at word boundaries.
constexpr int LabelTextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
// The font a label's caption is drawn in, set smaller where the caption does not fit its box in the label's font.
QFont labelFont(const runtime::Label& label);

// Twips to logical pixels, rounded to whole pixels so that outlines stay crisp.
int toPixels(float twips);
QRect toPixels(const runtime::Box& box);
// The circle of a shape: diameter min(Width, Height), centred in the box.
QRect circleRect(const runtime::Box& box);
QRect toQRect(const runtime::PixelBox& box);

} // namespace qt
