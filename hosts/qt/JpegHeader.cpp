/*
 * Walks a JPEG stream's marker segments, without decoding, from the start-of-image marker up to
 * the first start-of-scan. It records every frame header, and the body of the first APP0 segment,
 * in a JpegHeader. Each step expects a 0xFF prefix and skips any further 0xFF fill bytes before
 * reading the marker code. Standalone markers carry no data; any other marker is followed by a
 * big-endian length that counts itself. A missing prefix, a cut-short length or segment, or an
 * early end-of-image returns a translated message; reaching the scan returns an empty string.
 */
#include "hosts/qt/JpegHeader.h"

#include "core/text/Text.h"
#include "hosts/qt/JpegMarkers.h"
#include "hosts/qt/Look.h"

namespace qt {

namespace {

// Precision, height, width and the number of components come first in a frame header.
constexpr qsizetype FrameFieldsBytes = 6;
// The length of a segment counts its own two bytes.
constexpr int LengthBytes = 2;

int be16(QByteArrayView bytes, qsizetype at)
{
    // Big-endian: the bytes 0x01 0x2C give 300. The casts to uchar keep a negative char from
    // filling the high bits.
    return (static_cast<uchar>(bytes[at]) << 8) | static_cast<uchar>(bytes[at + 1]);
}

bool isFrameMarker(uchar marker)
{
    // C4 (Huffman tables), C8 (reserved) and CC (arithmetic conditioning) share the range.
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// TEM and the restart markers have no segment.
bool isStandalone(uchar marker)
{
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7);
}

QString readFrame(uchar marker, QByteArrayView segment, JpegHeader& header)
{
    if (segment.size() < FrameFieldsBytes)
        return toQString(text::tr("Bildkopf zu kurz"));
    // Frame header bytes: precision at 0, height at 1 and 2, width at 3 and 4, and the component
    // count at 5. be16 at 3 fills width and be16 at 1 fills height, in Frame's order.
    header.frames.append(
        {marker, static_cast<uchar>(segment[0]), be16(segment, 3), be16(segment, 1), static_cast<uchar>(segment[5])});
    return {};
}

} // namespace

QString readJpegHeader(QByteArrayView bytes, JpegHeader& header)
{
    if (bytes.size() < 2 || static_cast<uchar>(bytes[0]) != jpeg::MarkerPrefix
        || static_cast<uchar>(bytes[1]) != jpeg::StartOfImage)
        return toQString(text::tr("kein JPEG: Die Startmarke fehlt"));
    qsizetype at = 2;
    bool seenApp0 = false;
    while (true) {
        if (at >= bytes.size() || static_cast<uchar>(bytes[at]) != jpeg::MarkerPrefix)
            return toQString(text::tr("Kopf abgeschnitten oder beschädigt bei Byte %1")).arg(at);
        while (at < bytes.size() && static_cast<uchar>(bytes[at]) == jpeg::MarkerPrefix)
            ++at; // fill bytes
        if (at >= bytes.size())
            return toQString(text::tr("Kopf abgeschnitten"));
        const auto marker = static_cast<uchar>(bytes[at++]);
        if (marker == jpeg::EndOfImage)
            return toQString(text::tr("endet vor dem ersten Scan"));
        if (isStandalone(marker))
            continue;
        if (at + LengthBytes > bytes.size())
            return toQString(text::tr("Segmentlänge abgeschnitten bei Byte %1")).arg(at);
        const int length = be16(bytes, at);
        // A length below 2 cannot cover its own two bytes. The whole segment must lie inside the
        // stream: at 4 with a length of 16 needs at least 20 bytes.
        if (length < LengthBytes || at + length > bytes.size())
            return toQString(text::tr("Segment 0x%1 abgeschnitten bei Byte %2"))
                .arg(marker, 2, 16, QLatin1Char('0'))
                .arg(at);
        const QByteArrayView segment = bytes.sliced(at + LengthBytes, length - LengthBytes);
        at += length;
        // header is only appended to, never cleared, so after an error it still holds the frames
        // and APP0 read before it.
        if (marker == jpeg::StartOfScan)
            return {};
        // Only the first APP0 is kept; later ones are stepped over like any other segment.
        if (marker == jpeg::App0 && !seenApp0) {
            seenApp0 = true;
            header.app0 = segment.toByteArray();
        }
        if (isFrameMarker(marker)) {
            if (QString error = readFrame(marker, segment, header); !error.isEmpty())
                return error;
        }
    }
}

bool endsWithEndOfImage(QByteArrayView bytes)
{
    return bytes.size() >= 2 && static_cast<uchar>(bytes[bytes.size() - 2]) == jpeg::MarkerPrefix
        && static_cast<uchar>(bytes[bytes.size() - 1]) == jpeg::EndOfImage;
}

} // namespace qt
