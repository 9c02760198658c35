/*
 * Tells how one picture differs from another: a size mismatch is reported at once; otherwise both
 * become opaque 32-bit images and are scanned row by row. Identical rows are skipped with a byte
 * compare, while the first differing pixel, the count and the bounding rectangle are gathered into
 * one sentence.
 */
#include "tests/support/Difference.h"

#include <cstring>

namespace shots {

namespace {

QString hex(QRgb colour)
{
    // Alpha is masked off and the rest is padded to six hex digits, so opaque red gives ff0000.
    return QStringLiteral("%1").arg(colour & RGB_MASK, 6, 16, QLatin1Char('0'));
}

} // namespace

std::optional<QString> difference(const QImage& actual, const QImage& expected, const QString& expectedName)
{
    if (actual.size() != expected.size())
        return QStringLiteral("the picture is %1 x %2 pixels where %3 is %4 x %5")
            .arg(actual.width())
            .arg(actual.height())
            .arg(expectedName)
            .arg(expected.width())
            .arg(expected.height());
    const QImage a = actual.convertToFormat(QImage::Format_RGB32);
    const QImage b = expected.convertToFormat(QImage::Format_RGB32);
    QRect bounds;
    QPoint first;
    long long count = 0;
    const auto lineBytes = static_cast<std::size_t>(a.width()) * sizeof(QRgb);
    for (int y = 0; y < a.height(); ++y) {
        // Both are opaque 32-bit pictures now, so equal lines have equal bytes.
        if (std::memcmp(a.constScanLine(y), b.constScanLine(y), lineBytes) == 0)
            continue;
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) == b.pixel(x, y))
                continue;
            // Row-major order makes this the topmost, then leftmost, differing pixel.
            if (count++ == 0)
                first = {x, y};
            // Uniting with the empty QRect starts the bounds at the first pixel; (2,3) and (5,1)
            // give (2,1) to (5,3), with right and bottom inclusive.
            bounds |= QRect(x, y, 1, 1);
        }
    }
    if (count == 0)
        return std::nullopt;
    return QStringLiteral("at pixel (%1, %2) the picture has %3 where %4 has %5; %6 pixels differ, within (%7, %8) "
                          "to (%9, %10)")
        .arg(first.x())
        .arg(first.y())
        .arg(hex(a.pixel(first)), expectedName, hex(b.pixel(first)))
        .arg(count)
        .arg(bounds.left())
        .arg(bounds.top())
        .arg(bounds.right())
        .arg(bounds.bottom());
}

} // namespace shots
