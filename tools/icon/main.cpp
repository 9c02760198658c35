// Turns a rendering of the icon into raw pixels: ARGB32, one 32-bit word per pixel in the machine's byte order, row
// after row. The program makes its windows' icon from these without decoding a PNG at every start, which would cost
// a third of a MiB at the first frame.
#include <QFile>
#include <QImage>
#include <QString>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: icon_pixels PICTURE OUTPUT\n");
        return 2;
    }
    const QString input = QString::fromLocal8Bit(argv[1]);
    const QImage image = QImage(input).convertToFormat(QImage::Format_ARGB32);
    if (image.isNull()) {
        std::fprintf(stderr, "icon_pixels: cannot read %s\n", argv[1]);
        return EXIT_FAILURE;
    }
    QFile output(QString::fromLocal8Bit(argv[2]));
    // ARGB32 rows are whole words, so the image's bytes are the pixels with nothing between the rows.
    const auto bytes = static_cast<qint64>(image.sizeInBytes());
    if (!output.open(QIODevice::WriteOnly)
        || output.write(reinterpret_cast<const char*>(image.constBits()), bytes) != bytes || !output.flush()) {
        std::fprintf(stderr, "icon_pixels: cannot write %s\n", argv[2]);
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
