/*
 * Judges a JPEG in two independent ways for the photograph tests. formatProblems parses only the
 * headers through qt::readJpegHeader and compares the JFIF APP0 fields and the last frame with the
 * constants in photo::. contentProblems averages colours over three regions of an already decoded
 * image. Both collect every problem as a readable line rather than stopping at the first, so one
 * failed test names every fault, and an empty list means the check passed. The format check stops
 * early only when the header cannot be read at all, since the later checks need its fields.
 */
#include "tests/photo/photo_check.h"

#include "hosts/qt/JpegHeader.h"
#include "hosts/qt/JpegMarkers.h"

#include <QColor>
#include <QRect>
#include <QtEndian>

#include <algorithm>

namespace photocheck {
namespace {

// Regions as fractions of the picture, and what they must look like (0..255).
constexpr double kTopBandHeight = 0.08;
// Thresholds compare region means on the 0..255 scale, except saturation, which is a 0..1 ratio.
// Sizes are fractions of width or height, and kCentreHalfSize is half the side of the centre box,
// so the box spans 8% of each dimension.
constexpr double kTopBandMaxLuma = 80.0;
constexpr double kLowerHalfMinLuma = 150.0;
constexpr double kLowerHalfMaxSaturation = 0.25;
constexpr double kCentreHalfSize = 0.04;
constexpr double kCentreMinLuma = 150.0;
constexpr double kCentreMinWarmth = 40.0; // red minus blue

// What the APP0 segment of a JFIF file says; hasJfif is false for any other APP0.
struct Jfif {
    bool hasJfif = false;
    int versionMajor = 0;
    int versionMinor = 0;
    // These defaults are what a file without JFIF reports; formatProblems looks at version and
    // density only when hasJfif is set.
    int densityUnit = -1;
    int xDensity = 0;
    int yDensity = 0;
};

// The body must hold the five-byte identifier (JFIF and its NUL), the version (bytes 5 and 6), the
// unit (7) and two big-endian 16-bit densities (8–9 and 10–11), which makes twelve bytes. A
// shorter or differently tagged body yields a default Jfif with hasJfif false.
Jfif readJfif(const QByteArray& app0)
{
    constexpr qsizetype kJfifBytes = 12;
    if (app0.size() < kJfifBytes || !app0.startsWith(QByteArrayLiteral("JFIF\0")))
        return {};
    const auto* bytes = reinterpret_cast<const uchar*>(app0.constData());
    return {
        true, bytes[5], bytes[6], bytes[7], qFromBigEndian<quint16>(bytes + 8), qFromBigEndian<quint16>(bytes + 10)};
}

// Per-region averages filled by regionMeans; green enters only through luma and saturation.
struct Means {
    double red = 0.0;
    double blue = 0.0;
    double luma = 0.0;
    double saturation = 0.0;
};

// Averages over the inclusive rectangle, which must lie inside the image and be non-empty because
// n is its pixel count. Luma uses the 0.299/0.587/0.114 weights, so white gives 255. Saturation
// per pixel is (max-min)/max: (200, 100, 50) gives 150/200 = 0.75, and black counts as 0 instead
// of dividing by zero.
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

// The size problem is added before parsing, so it is still reported when the header cannot be
// read.
QStringList formatProblems(const QByteArray& bytes)
{
    QStringList problems;
    if (bytes.size() < kMinBytes || bytes.size() > kMaxBytes)
        problems
            << QStringLiteral("file size %1 bytes is outside %2..%3").arg(bytes.size()).arg(kMinBytes).arg(kMaxBytes);
    qt::JpegHeader header;
    if (const QString error = qt::readJpegHeader(bytes, header); !error.isEmpty())
        return problems << error;
    const Jfif jfif = readJfif(header.app0);
    if (!jfif.hasJfif)
        problems << QStringLiteral("no JFIF APP0 segment");
    else if (jfif.versionMajor != photo::kJfifMajor || jfif.versionMinor != photo::kJfifMinor)
        problems << QStringLiteral("JFIF version %1.%2, expected %3.%4")
                        .arg(jfif.versionMajor)
                        .arg(jfif.versionMinor, 2, 10, QLatin1Char('0'))
                        .arg(photo::kJfifMajor)
                        .arg(photo::kJfifMinor, 2, 10, QLatin1Char('0'));
    // Density is checked only with a JFIF segment, so a file without one gets just the
    // missing-segment line.
    if (jfif.hasJfif
        && (jfif.densityUnit != photo::kDotsPerInch || jfif.xDensity != photo::kDensity
            || jfif.yDensity != photo::kDensity))
        problems << QStringLiteral("density %1 x %2 in unit %3, expected %4 x %4 dpi")
                        .arg(jfif.xDensity)
                        .arg(jfif.yDensity)
                        .arg(jfif.densityUnit)
                        .arg(photo::kDensity);
    const auto hasFrame = [&header](uchar marker) {
        return std::any_of(header.frames.begin(), header.frames.end(),
                           [marker](const qt::JpegHeader::Frame& frame) { return frame.marker == marker; });
    };
    if (!hasFrame(jpeg::BaselineFrame))
        problems << QStringLiteral("no baseline (SOF0) frame");
    if (hasFrame(jpeg::ProgressiveFrame))
        problems << QStringLiteral("progressive (SOF2) frame");
    // Any other SOF marker is named by its offset from SOF0; the marker one above SOF0 prints as
    // SOF1.
    for (const qt::JpegHeader::Frame& frame : header.frames) {
        if (frame.marker != jpeg::BaselineFrame && frame.marker != jpeg::ProgressiveFrame)
            problems << QStringLiteral("unexpected frame type SOF%1").arg(frame.marker - jpeg::BaselineFrame);
    }
    // Size, components and precision come from the last frame. With no frame at all, a
    // default-constructed Frame is compared instead of reading from an empty list.
    const qt::JpegHeader::Frame frame = header.frames.isEmpty() ? qt::JpegHeader::Frame{} : header.frames.last();
    if (frame.width != photo::kImageWidth || frame.height != photo::kImageHeight)
        problems << QStringLiteral("size %1 x %2, expected %3 x %4")
                        .arg(frame.width)
                        .arg(frame.height)
                        .arg(photo::kImageWidth)
                        .arg(photo::kImageHeight);
    if (frame.components != photo::kComponents)
        problems << QStringLiteral("%1 colour components, expected %2").arg(frame.components).arg(photo::kComponents);
    if (frame.precision != photo::kPrecision)
        problems << QStringLiteral("precision %1 bits, expected %2").arg(frame.precision).arg(photo::kPrecision);
    return problems;
}

QStringList contentProblems(const QImage& image)
{
    // A null image gets only the decode problem, because the region checks need pixels.
    if (image.isNull())
        return {QStringLiteral("picture does not decode")};
    const int w = image.width();
    const int h = image.height();
    QStringList problems;

    // The top band is full width and at least one row: 8% of 800 rows gives rows 0..63. Mean blue
    // must be at least mean red, and the band must be dark.
    const Means top = regionMeans(image, QRect(0, 0, w, std::max(1, static_cast<int>(h * kTopBandHeight))));
    if (top.luma > kTopBandMaxLuma || top.blue < top.red)
        problems << QStringLiteral("top band is not a dark blue sky (luma %1, red %2, blue %3)")
                        .arg(top.luma)
                        .arg(top.red)
                        .arg(top.blue);

    // The lower half runs from row h/2 to the bottom. For an odd height such as 761 it starts at
    // row 380 and is 381 rows tall.
    const Means lower = regionMeans(image, QRect(0, h / 2, w, h - h / 2));
    if (lower.luma < kLowerHalfMinLuma || lower.saturation > kLowerHalfMaxSaturation)
        problems << QStringLiteral("lower half is not bright white cloud (luma %1, saturation %2)")
                        .arg(lower.luma)
                        .arg(lower.saturation);

    const int cw = std::max(1, static_cast<int>(w * kCentreHalfSize));
    const int ch = std::max(1, static_cast<int>(h * kCentreHalfSize));
    // A box of 2cw x 2ch centred on (w/2, h/2): for 1000 x 800, cw is 40 and ch is 32, so the box
    // is 80 x 64. Warmth is mean red minus mean blue.
    const Means centre = regionMeans(image, QRect(w / 2 - cw, h / 2 - ch, 2 * cw, 2 * ch));
    if (centre.luma < kCentreMinLuma || centre.red - centre.blue < kCentreMinWarmth)
        problems << QStringLiteral("centre is not a hot fireball (luma %1, red %2, blue %3)")
                        .arg(centre.luma)
                        .arg(centre.red)
                        .arg(centre.blue);
    return problems;
}

} // namespace photocheck
