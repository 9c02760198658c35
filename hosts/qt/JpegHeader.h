#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

namespace qt {

// What a JPEG stream says before its first scan, read without a decoder.
struct JpegHeader {
    // A frame header (SOFn): the coding process, the picture's size and its colour components.
    struct Frame {
        uchar marker = 0;
        int precision = 0;
        int width = 0;
        int height = 0;
        int components = 0;
    };
    QList<Frame> frames;
    // The body of the first APP0 segment, where a JFIF file gives its version and density; empty without one.
    QByteArray app0;
};

// Reads the marker segments from the start of a JPEG stream up to its first scan. Returns an empty string on
// success, otherwise what is wrong with the stream.
QString readJpegHeader(QByteArrayView bytes, JpegHeader& header);

// Whether a JPEG stream ends with its end-of-image marker, as one that was not cut short does.
bool endsWithEndOfImage(QByteArrayView bytes);

} // namespace qt
