// The photograph shipped in assets/, and the checks that guard it.
#include "hosts/qt/JpegMarkers.h"
#include "hosts/qt/Pictures.h"
#include "tests/photo/photo_check.h"

#include <QFile>
#include <QPainter>
#include <QtEndian>
#include <QtTest>

#include <functional>

namespace {

// Reads the committed asset from the source tree named by KR_SOURCE_DIR. A missing or unreadable
// file gives an empty array, which committedFileHasTheAgreedFormat reports as missing.
QByteArray committedBytes()
{
    QFile file(QStringLiteral(KR_SOURCE_DIR "/assets/explosion.jpg"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A JPEG made of headers only, padded out to a chosen size: enough for the
// format check, which never decodes the scan.
struct FakeJpeg {
    // Each field defaults to the agreed value, so a copy with one field changed differs from a
    // well-formed file in exactly that respect.
    bool withJfif = true;
    int jfifMinor = photo::kJfifMinor;
    int densityUnit = photo::kDotsPerInch;
    int density = photo::kDensity;
    int frameMarker = jpeg::BaselineFrame;
    int precision = photo::kPrecision;
    int width = photo::kImageWidth;
    int height = photo::kImageHeight;
    int components = photo::kComponents;
    // Total length including the two-byte end marker; 100 KiB lies inside kMinBytes..kMaxBytes.
    qsizetype totalBytes = 100 * 1024;

    QByteArray bytes() const
    {
        QByteArray out = marker(jpeg::StartOfImage);
        if (withJfif) {
            // The APP0 body is 14 bytes: the identifier with its NUL, the version, the unit, two
            // 16-bit densities and a 0 x 0 thumbnail. segment adds the length word, giving 16.
            out += segment(jpeg::App0,
                           QByteArray("JFIF\0", 5) + byte(photo::kJfifMajor) + byte(jfifMinor) + byte(densityUnit)
                               + word(density) + word(density) + byte(0) + byte(0));
        }
        // Frame header in JPEG order, with height before width. Each component then gets an id
        // counting from 1, sampling factors 0x11 and quantisation table 0.
        QByteArray frame = byte(precision) + word(height) + word(width) + byte(components);
        for (int c = 1; c <= components; ++c)
            frame += byte(c) + byte(0x11) + byte(0);
        out += segment(frameMarker, frame);
        // A one-component scan header (component 1, tables 0, spectral range 0..63, approximation
        // 0). No entropy-coded data follows, only zero padding.
        out += segment(jpeg::StartOfScan, byte(1) + byte(1) + byte(0) + byte(0) + byte(63) + byte(0));
        // Pads so the result is exactly totalBytes. If the headers already exceed it, the max with
        // 0 adds nothing and the file comes out longer.
        out += QByteArray(std::max<qsizetype>(0, totalBytes - out.size() - 2), '\0');
        return out + marker(jpeg::EndOfImage);
    }

    static QByteArray byte(int v) { return QByteArray(1, static_cast<char>(v)); }
    static QByteArray word(int v) { return byte(v >> 8) + byte(v & 0xFF); }
    static QByteArray marker(int code) { return byte(jpeg::MarkerPrefix) + byte(code); }
    // The length word counts itself but not the marker, hence body size plus 2, written high byte
    // first by word.
    static QByteArray segment(int code, const QByteArray& body)
    {
        return marker(code) + word(static_cast<int>(body.size()) + 2) + body;
    }
};

// Converts to RGB32 so the content check and pixel comparisons read one format; a null decode
// stays null.
QImage decode(const QByteArray& bytes)
{
    return QImage::fromData(bytes, "JPEG").convertToFormat(QImage::Format_RGB32);
}

} // namespace

class CommittedPhotoTest : public QObject {
    Q_OBJECT

private slots:
    void committedFileHasTheAgreedFormat()
    {
        const QByteArray bytes = committedBytes();
        QVERIFY2(!bytes.isEmpty(), "assets/explosion.jpg is missing");
        const QStringList problems = photocheck::formatProblems(bytes);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("; "))));
    }

    // The program checks its picture at start-up without decoding it; a picture it accepts must decode whole.
    void programAcceptsOnlyWholePictures_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("accepted");
        const QByteArray whole = committedBytes();
        QTest::newRow("the committed photograph") << whole << true;
        // Three quarters of the file cuts inside the scan data and drops the end marker.
        QTest::newRow("cut short in its scan") << whole.first(whole.size() * 3 / 4) << false;
        QTest::newRow("cut short in its header") << whole.first(100) << false;
        QTest::newRow("the end marker alone") << FakeJpeg::marker(jpeg::EndOfImage) << false;
        QTest::newRow("text") << QByteArray("This is not a JPEG picture.") << false;
    }

    void programAcceptsOnlyWholePictures()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, accepted);
        const auto problem = qt::Pictures::problemWith(bytes);
        // Passes when a problem is reported exactly for the rows expected to be rejected. Accepted
        // pictures must also decode to a non-null image.
        QVERIFY2(problem.has_value() != accepted, problem ? qPrintable(*problem) : "accepted");
        if (accepted)
            QVERIFY(!decode(bytes).isNull());
    }

    void committedPictureShowsSkyCloudsAndFireball()
    {
        const QImage image = decode(committedBytes());
        QCOMPARE(image.size(), QSize(photo::kImageWidth, photo::kImageHeight));
        const QStringList problems = photocheck::contentProblems(image);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("; "))));
    }

    void formatCheckNamesEachFault_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("expected"); // part of the problem reported, empty for none

        const FakeJpeg good;
        // The well-formed file with one thing changed.
        const auto with = [&good](const std::function<void(FakeJpeg&)>& change) {
            FakeJpeg f = good;
            change(f);
            return f.bytes();
        };
        QTest::newRow("well-formed") << good.bytes() << QString();
        QTest::newRow("JFIF 1.01") << with([](FakeJpeg& f) { f.jfifMinor = 1; }) << "JFIF version 1.01";
        QTest::newRow("no JFIF segment") << with([](FakeJpeg& f) { f.withJfif = false; }) << "no JFIF";
        QTest::newRow("96 dpi") << with([](FakeJpeg& f) { f.density = 96; }) << "density 96 x 96";
        QTest::newRow("progressive") << with([](FakeJpeg& f) { f.frameMarker = jpeg::ProgressiveFrame; })
                                     << "progressive";
        QTest::newRow("one column short")
            << with([](FakeJpeg& f) { f.width = photo::kImageWidth - 1; }) << "size 1040 x 760";
        QTest::newRow("greyscale") << with([](FakeJpeg& f) { f.components = 1; }) << "1 colour components";
        QTest::newRow("12-bit samples") << with([](FakeJpeg& f) { f.precision = 12; }) << "precision 12";
        QTest::newRow("too small") << with([](FakeJpeg& f) { f.totalBytes = photocheck::kMinBytes - 1; })
                                   << "file size";
        QTest::newRow("too large") << with([](FakeJpeg& f) { f.totalBytes = photocheck::kMaxBytes + 1; })
                                   << "file size";
        // Thirty bytes: SOI (2) plus the APP0 segment (18) end at 20, so the cut falls ten bytes
        // into the SOF0 segment. The expected words must appear in the header reader's error,
        // which formatProblems passes on unchanged.
        QTest::newRow("cut inside the frame header") << good.bytes().left(30) << "abgeschnitten";
        QTest::newRow("not a JPEG") << QByteArray(100 * 1024, 'x') << "kein JPEG";
    }

    void formatCheckNamesEachFault()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, expected);
        const QString problems = photocheck::formatProblems(bytes).join(QStringLiteral("; "));
        // An empty expectation demands no problems at all. Otherwise only a substring must appear,
        // so extra lines such as the file-size line do not fail a row.
        if (expected.isEmpty())
            QVERIFY2(problems.isEmpty(), qPrintable(problems));
        else
            QVERIFY2(problems.contains(expected), qPrintable(QStringLiteral("got: ") + problems));
    }

    void contentCheckRejectsWrongPictures_data()
    {
        QTest::addColumn<QImage>("image");
        QTest::addColumn<QString>("expected");

        const QImage real = decode(committedBytes());
        QImage black(photo::kImageWidth, photo::kImageHeight, QImage::Format_RGB32);
        black.fill(Qt::black);
        QImage white = black;
        white.fill(Qt::white);
        QImage noFireball = real;
        // Paints a pale grey-blue block over the middle, leaving 400 px at the sides and 250 px at
        // top and bottom. The centre's red minus blue (210 - 230) is therefore negative there.
        QPainter(&noFireball).fillRect(noFireball.rect().adjusted(400, 250, -400, -250), QColor(210, 215, 230));

        // Black passes the top band (luma 0, blue not below red), but its lower half has luma 0,
        // so this row expects the lower-half line. White fails the top band with luma 255.
        QTest::newRow("blank black") << black << "lower half";
        QTest::newRow("blank white") << white << "top band";
        // Flipping vertically puts the bright clouds at the top.
        QTest::newRow("upside down") << real.mirrored(false, true) << "top band";
        QTest::newRow("fireball missing") << noFireball << "centre";
        QTest::newRow("undecodable") << QImage() << "does not decode";
    }

    void contentCheckRejectsWrongPictures()
    {
        QFETCH(QImage, image);
        QFETCH(QString, expected);
        const QString problems = photocheck::contentProblems(image).join(QStringLiteral("; "));
        QVERIFY2(problems.contains(expected), qPrintable(QStringLiteral("got: ") + problems));
    }
};

QTEST_GUILESS_MAIN(CommittedPhotoTest)
#include "test_committed_photo.moc"
