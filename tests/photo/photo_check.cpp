#include "photo_check.h"

#include <QColor>
#include <QRect>

#include <algorithm>

namespace photocheck {
namespace {

constexpr uchar kMarkerPrefix = 0xFF;
constexpr uchar kStartOfImage = 0xD8;
constexpr uchar kEndOfImage = 0xD9;
constexpr uchar kStartOfScan = 0xDA;
constexpr uchar kApp0 = 0xE0;
constexpr uchar kBaselineFrame = 0xC0;
constexpr uchar kProgressiveFrame = 0xC2;
constexpr int kJfifMajor = 1;
constexpr int kJfifMinor = 2;
constexpr int kDotsPerInch = 1;
constexpr int kDensity = 72;
constexpr int kComponents = 3;
constexpr int kPrecision = 8;

// Regions as fractions of the picture, and what they must look like (0..255).
constexpr double kTopBandHeight = 0.08;
constexpr double kTopBandMaxLuma = 80.0;
constexpr double kLowerHalfMinLuma = 150.0;
constexpr double kLowerHalfMaxSaturation = 0.25;
constexpr double kCentreHalfSize = 0.04;
constexpr double kCentreMinLuma = 150.0;
constexpr double kCentreMinWarmth = 40.0; // red minus blue

int be16(const QByteArray& bytes, qsizetype at)
{
    return (static_cast<uchar>(bytes[at]) << 8) | static_cast<uchar>(bytes[at + 1]);
}

bool isFrameMarker(uchar marker)
{
    // C4 (Huffman tables), C8 (reserved) and CC (arithmetic conditioning) share the range.
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

bool isStandalone(uchar marker)
{
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7);
}

void readApp0(const QByteArray& segment, JpegHeader& header)
{
    if (segment.size() < 12 || !segment.startsWith(QByteArrayLiteral("JFIF\0")))
        return;
    header.hasJfif = true;
    header.jfifMajor = static_cast<uchar>(segment[5]);
    header.jfifMinor = static_cast<uchar>(segment[6]);
    header.densityUnit = static_cast<uchar>(segment[7]);
    header.xDensity = be16(segment, 8);
    header.yDensity = be16(segment, 10);
}

QString readFrame(const QByteArray& segment, JpegHeader& header)
{
    if (segment.size() < 6)
        return QStringLiteral("frame header too short");
    header.precision = static_cast<uchar>(segment[0]);
    header.height = be16(segment, 1);
    header.width = be16(segment, 3);
    header.components = static_cast<uchar>(segment[5]);
    return {};
}

struct Means {
    double red = 0.0;
    double blue = 0.0;
    double luma = 0.0;
    double saturation = 0.0;
};

Means regionMeans(const QImage& image, const QRect& area)
{
    Means m;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            const int hi = std::max({c.red(), c.green(), c.blue()});
            const int lo = std::min({c.red(), c.green(), c.blue()});
            m.red += c.red();
            m.blue += c.blue();
            m.luma += 0.299 * c.red() + 0.587 * c.green() + 0.114 * c.blue();
            m.saturation += hi == 0 ? 0.0 : static_cast<double>(hi - lo) / hi;
        }
    }
    const double n = static_cast<double>(area.width()) * area.height();
    m.red /= n;
    m.blue /= n;
    m.luma /= n;
    m.saturation /= n;
    return m;
}

} // namespace

QString readJpegHeader(const QByteArray& bytes, JpegHeader& header)
{
    if (bytes.size() < 2 || static_cast<uchar>(bytes[0]) != kMarkerPrefix
        || static_cast<uchar>(bytes[1]) != kStartOfImage)
        return QStringLiteral("not a JPEG: no start-of-image marker");
    qsizetype at = 2;
    while (true) {
        if (at >= bytes.size() || static_cast<uchar>(bytes[at]) != kMarkerPrefix)
            return QStringLiteral("truncated or corrupt header at byte %1").arg(at);
        while (at < bytes.size() && static_cast<uchar>(bytes[at]) == kMarkerPrefix)
            ++at; // fill bytes
        if (at >= bytes.size())
            return QStringLiteral("truncated header");
        const auto marker = static_cast<uchar>(bytes[at++]);
        if (marker == kEndOfImage)
            return QStringLiteral("image ends before its first scan");
        if (isStandalone(marker))
            continue;
        if (at + 2 > bytes.size())
            return QStringLiteral("truncated segment length at byte %1").arg(at);
        const int length = be16(bytes, at);
        if (length < 2 || at + length > bytes.size())
            return QStringLiteral("truncated segment 0x%1 at byte %2").arg(marker, 2, 16, QLatin1Char('0')).arg(at);
        const QByteArray segment = bytes.mid(at + 2, length - 2);
        at += length;
        if (marker == kStartOfScan)
            return {};
        if (marker == kApp0 && !header.hasJfif)
            readApp0(segment, header);
        if (isFrameMarker(marker)) {
            header.frameMarkers.append(marker);
            if (const QString error = readFrame(segment, header); !error.isEmpty())
                return error;
        }
    }
}

QStringList formatProblems(const QByteArray& bytes)
{
    QStringList problems;
    if (bytes.size() < kMinBytes || bytes.size() > kMaxBytes)
        problems
            << QStringLiteral("file size %1 bytes is outside %2..%3").arg(bytes.size()).arg(kMinBytes).arg(kMaxBytes);
    JpegHeader h;
    if (const QString error = readJpegHeader(bytes, h); !error.isEmpty())
        return problems << error;
    if (!h.hasJfif)
        problems << QStringLiteral("no JFIF APP0 segment");
    else if (h.jfifMajor != kJfifMajor || h.jfifMinor != kJfifMinor)
        problems << QStringLiteral("JFIF version %1.%2, expected 1.02")
                        .arg(h.jfifMajor)
                        .arg(h.jfifMinor, 2, 10, QLatin1Char('0'));
    if (h.hasJfif && (h.densityUnit != kDotsPerInch || h.xDensity != kDensity || h.yDensity != kDensity))
        problems << QStringLiteral("density %1 x %2 in unit %3, expected 72 x 72 dpi")
                        .arg(h.xDensity)
                        .arg(h.yDensity)
                        .arg(h.densityUnit);
    if (!h.frameMarkers.contains(kBaselineFrame))
        problems << QStringLiteral("no baseline (SOF0) frame");
    if (h.frameMarkers.contains(kProgressiveFrame))
        problems << QStringLiteral("progressive (SOF2) frame");
    for (int marker : h.frameMarkers) {
        if (marker != kBaselineFrame && marker != kProgressiveFrame)
            problems << QStringLiteral("unexpected frame type SOF%1").arg(marker - kBaselineFrame);
    }
    if (h.width != kWidth || h.height != kHeight)
        problems << QStringLiteral("size %1 x %2, expected 1041 x 760").arg(h.width).arg(h.height);
    if (h.components != kComponents)
        problems << QStringLiteral("%1 colour components, expected 3").arg(h.components);
    if (h.precision != kPrecision)
        problems << QStringLiteral("precision %1 bits, expected 8").arg(h.precision);
    return problems;
}

QStringList contentProblems(const QImage& image)
{
    if (image.isNull())
        return {QStringLiteral("picture does not decode")};
    const int w = image.width();
    const int h = image.height();
    QStringList problems;

    const Means top = regionMeans(image, QRect(0, 0, w, std::max(1, static_cast<int>(h * kTopBandHeight))));
    if (top.luma > kTopBandMaxLuma || top.blue < top.red)
        problems << QStringLiteral("top band is not a dark blue sky (luma %1, red %2, blue %3)")
                        .arg(top.luma)
                        .arg(top.red)
                        .arg(top.blue);

    const Means lower = regionMeans(image, QRect(0, h / 2, w, h - h / 2));
    if (lower.luma < kLowerHalfMinLuma || lower.saturation > kLowerHalfMaxSaturation)
        problems << QStringLiteral("lower half is not bright white cloud (luma %1, saturation %2)")
                        .arg(lower.luma)
                        .arg(lower.saturation);

    const int cw = std::max(1, static_cast<int>(w * kCentreHalfSize));
    const int ch = std::max(1, static_cast<int>(h * kCentreHalfSize));
    const Means centre = regionMeans(image, QRect(w / 2 - cw, h / 2 - ch, 2 * cw, 2 * ch));
    if (centre.luma < kCentreMinLuma || centre.red - centre.blue < kCentreMinWarmth)
        problems << QStringLiteral("centre is not a hot fireball (luma %1, red %2, blue %3)")
                        .arg(centre.luma)
                        .arg(centre.red)
                        .arg(centre.blue);
    return problems;
}

} // namespace photocheck
