// The real program writing videos and PNG sequences, read back and compared with the offscreen render of the same
// moments, and every way an export can be refused.

#include "core/runtime/Clock.h"
#include "hosts/desktop/WindowedProgram.h"
#include "hosts/qt/FontConfiguration.h"
#include "hosts/qt/FormWindow.h"
#include "hosts/qt/Look.h"
#include "hosts/video/Framer.h"
#include "hosts/video/Timeline.h"
#include "scenes/critical/Form2.h"
#include "scenes/subcritical/Form1.h"
#include "tests/support/Schedule.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <map>
#include <memory>

using video::Ms;

namespace {

constexpr Ms NotStarted = -1;
constexpr Ms Form1RunMs = form1Timer2Tick(100);
constexpr Ms Form2RunMs = form2Timer2Tick(24);
// When the typical run of both windows presses its buttons, with the holds between them.
constexpr Ms Form1StartMs = video::RestHoldMs;
constexpr Ms WeiterMs = Form1StartMs + Form1RunMs + video::EndStateHoldMs;
constexpr Ms Form2StartMs = WeiterMs + video::RestHoldMs;
constexpr Ms EndMs = Form2StartMs + Form2RunMs + video::PhotographHoldMs;

// A small video, quick to write and to read back.
constexpr int Fps = 10;
constexpr QSize SmallSize(480, 360);
constexpr Ms MsPerSecond = 1000;
constexpr double MinimumPsnrDb = 35;
// A frame of Form1 at its own size, one row of the background below it.
constexpr QSize Form1Size(880, 766);
// Enough for the file's header and not for its first frame.
constexpr rlim_t FullDiskBytes = 16 * 1024;
constexpr int ExportTimeoutMs = 300000;

// A moment of the run, on a frame's time (a multiple of 100 ms at 10 fps): which window is shown.
struct Moment {
    const char* name;
    Ms videoMs;
    bool critical;

    // How long after the window's Start the moment is, or NotStarted before it.
    Ms afterStartMs() const
    {
        const Ms startMs = critical ? Form2StartMs : Form1StartMs;
        return videoMs >= startMs ? videoMs - startMs : NotStarted;
    }
};

constexpr Ms FrameMs = MsPerSecond / Fps;

constexpr Ms onFrame(Ms ms)
{
    return (ms + FrameMs - 1) / FrameMs * FrameMs;
}

const Moment Moments[] = {
    {"Form1 at rest", 1000, false},
    {"Form1 as Start is pressed", Form1StartMs, false},
    {"Form1 as Label3 appears", Form1StartMs + form1Timer1Tick(35), false},
    {"Form1 at its end", WeiterMs - FrameMs, false},
    {"Form2 at rest", WeiterMs + 1000, true},
    {"Form2 in the cascade", Form2StartMs + 5600, true},
    {"Form2 just before the photograph", onFrame(Form2StartMs + Form2RunMs) - FrameMs, true},
    {"the photograph", onFrame(Form2StartMs + Form2RunMs), true},
    {"the last frame", EndMs / FrameMs* FrameMs, true},
};
constexpr std::size_t BeforePhotograph = 6;
constexpr std::size_t Photograph = 7;

std::int64_t frameAt(Ms videoMs)
{
    return videoMs * Fps / MsPerSecond;
}

QString program()
{
    return QString::fromLocal8Bit(qgetenv("KR_PROGRAM"));
}

struct Result {
    int status = -1;
    QString errors;
};

// The program beside a video module whose encoder cannot start, by the name of its folder.
QString faultyProgram(const QString& name)
{
    return QString::fromLocal8Bit(qgetenv("KR_FAULTY")) + QLatin1Char('/') + name + QStringLiteral("/kettenreaktion");
}

// Runs the program in folder; limitBytes, if given, is the largest file it may write, as on a full disk.
Result runProgram(const QString& folder, const QStringList& arguments, rlim_t limitBytes = RLIM_INFINITY,
                  const QString& executable = program())
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.setChildProcessModifier([limitBytes] {
        if (limitBytes == RLIM_INFINITY)
            return;
        // The write fails with EFBIG instead of the signal ending the program.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{limitBytes, limitBytes};
        setrlimit(RLIMIT_FSIZE, &limit);
    });
    process.start(executable, arguments);
    if (!process.waitForFinished(ExportTimeoutMs))
        process.kill();
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAllStandardError())};
}

// The window of a moment as on screen, grabbed with its push buttons from a program of the test's own on its own
// clock.
QImage windowAt(const Moment& moment)
{
    runtime::Clock clock;
    desktop::WindowedProgram windowed(clock);
    if (windowed.start())
        return {};
    runtime::Form* form = &windowed.project().Form1();
    runtime::CommandButton* start = &windowed.project().Form1().Command1;
    if (moment.critical) {
        start->press();
        windowed.project().Form1().Command2.press();
        form = &windowed.project().Form2();
        start = &windowed.project().Form2().Command1;
    }
    if (moment.afterStartMs() != NotStarted) {
        start->press();
        clock.advanceBy(moment.afterStartMs());
    }
    QCoreApplication::processEvents();
    return dynamic_cast<QWidget*>(form->host())->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A moment as the test expects its frame: the window scaled evenly to fit the frame and centred on the windows'
// background.
QImage expectedFrame(const Moment& moment, QSize size)
{
    const QImage window = windowAt(moment).scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QImage frame(size, QImage::Format_RGB32);
    frame.fill(qt::toQColor(runtime::ButtonFace));
    QPainter(&frame).drawImage((size.width() - window.width()) / 2, (size.height() - window.height()) / 2, window);
    return frame;
}

// A frame as the encoder takes it: its Y, U and V samples, plane after plane.
using Planes = std::vector<std::uint8_t>;

// The peak signal-to-noise ratio over all samples of two frames, as FFmpeg's psnr filter reports it.
double psnrDb(const Planes& a, const Planes& b)
{
    double squares = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const int difference = a[i] - b[i];
        squares += difference * difference;
    }
    const double meanSquare = squares / static_cast<double>(a.size());
    return meanSquare == 0 ? INFINITY : 10 * std::log10(255.0 * 255.0 / meanSquare);
}

Planes planes(const AVFrame& frame)
{
    Planes samples;
    for (int plane = 0; plane < 3; ++plane) {
        const int width = plane == 0 ? frame.width : (frame.width + 1) / 2;
        const int height = plane == 0 ? frame.height : (frame.height + 1) / 2;
        for (int y = 0; y < height; ++y) {
            const std::uint8_t* line = frame.data[plane] + static_cast<std::ptrdiff_t>(y) * frame.linesize[plane];
            samples.insert(samples.end(), line, line + width);
        }
    }
    return samples;
}

// A rendered frame converted to 4:2:0 by the BT.709 matrix at limited range, which the file must declare.
Planes planes(const QImage& image)
{
    AVFrame* frame = av_frame_alloc();
    frame->format = AV_PIX_FMT_YUV420P;
    frame->width = image.width();
    frame->height = image.height();
    av_frame_get_buffer(frame, 0);
    SwsContext* convert
        = sws_getContext(image.width(), image.height(), AV_PIX_FMT_BGRA, image.width(), image.height(),
                         AV_PIX_FMT_YUV420P, SWS_BILINEAR | SWS_ACCURATE_RND, nullptr, nullptr, nullptr);
    sws_setColorspaceDetails(convert, sws_getCoefficients(SWS_CS_ITU709), 1, sws_getCoefficients(SWS_CS_ITU709), 0, 0,
                             1 << 16, 1 << 16);
    const std::uint8_t* source[] = {image.constBits()};
    const int stride[] = {static_cast<int>(image.bytesPerLine())};
    sws_scale(convert, source, stride, 0, image.height(), frame->data, frame->linesize);
    Planes samples = planes(*frame);
    sws_freeContext(convert);
    av_frame_free(&frame);
    return samples;
}

// What the test reads back from a video file with FFmpeg's libraries.
struct Video {
    AVCodecID codec = AV_CODEC_ID_NONE;
    AVPixelFormat format = AV_PIX_FMT_NONE;
    AVColorSpace colourSpace = AVCOL_SPC_UNSPECIFIED;
    AVColorRange range = AVCOL_RANGE_UNSPECIFIED;
    QSize size;
    AVRational frameRate{0, 1};
    double durationSeconds = 0;
    std::int64_t frames = 0;
    AVColorPrimaries primaries = AVCOL_PRI_UNSPECIFIED;
    // The decoded frames that were asked for, by number.
    std::map<std::int64_t, Planes> kept;
};

Video readVideo(const QString& path, const std::vector<std::int64_t>& keep)
{
    Video video;
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, QFile::encodeName(path).constData(), nullptr, nullptr) < 0)
        return video;
    std::unique_ptr<AVFormatContext, void (*)(AVFormatContext*)> closeFormat(
        format, [](AVFormatContext* f) { avformat_close_input(&f); });
    if (avformat_find_stream_info(format, nullptr) < 0 || format->nb_streams != 1)
        return video;
    const AVStream* stream = format->streams[0];
    const AVCodecParameters* parameters = stream->codecpar;
    video.codec = parameters->codec_id;
    video.format = static_cast<AVPixelFormat>(parameters->format);
    video.colourSpace = parameters->color_space;
    video.range = parameters->color_range;
    video.primaries = parameters->color_primaries;
    video.size = QSize(parameters->width, parameters->height);
    video.frameRate = stream->avg_frame_rate;
    video.durationSeconds = static_cast<double>(format->duration) / AV_TIME_BASE;

    const AVCodec* decoder = avcodec_find_decoder(parameters->codec_id);
    AVCodecContext* context = avcodec_alloc_context3(decoder);
    std::unique_ptr<AVCodecContext, void (*)(AVCodecContext*)> freeContext(
        context, [](AVCodecContext* c) { avcodec_free_context(&c); });
    avcodec_parameters_to_context(context, parameters);
    if (avcodec_open2(context, decoder, nullptr) < 0)
        return video;
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    const auto receive = [&] {
        while (avcodec_receive_frame(context, frame) >= 0) {
            const std::int64_t number = video.frames++;
            if (std::find(keep.begin(), keep.end(), number) == keep.end())
                continue;
            if (frame->format == AV_PIX_FMT_YUV420P)
                video.kept[number] = planes(*frame);
        }
    };
    while (av_read_frame(format, packet) >= 0) {
        avcodec_send_packet(context, packet);
        av_packet_unref(packet);
        receive();
    }
    avcodec_send_packet(context, nullptr);
    receive();
    av_frame_free(&frame);
    av_packet_free(&packet);
    return video;
}

// The top-level boxes of an MP4 file, in order.
QStringList boxes(const QString& path)
{
    QFile file(path);
    QStringList names;
    if (!file.open(QIODevice::ReadOnly))
        return names;
    while (!file.atEnd()) {
        const QByteArray header = file.read(8);
        if (header.size() < 8)
            break;
        quint64 size = qFromBigEndian<quint32>(header.constData());
        if (size == 1)
            size = qFromBigEndian<quint64>(file.read(8).constData());
        names << QString::fromLatin1(header.mid(4, 4));
        if (size < 8 || !file.seek(file.pos() - (size == 1 ? 16 : 8) + static_cast<qint64>(size)))
            break;
    }
    return names;
}

QStringList contents(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

class ExportTest : public QObject {
    Q_OBJECT

public:
    // Before the application exists, as in the program, so that the test draws with the program's fonts.
    static void initMain() { qt::useOwnFontConfiguration(); }

private slots:
    void initTestCase();
    void framesNotDrawnAgainAreTheSame();
    void videoOfBothWindows();
    void pngSequenceAtTheWindowsOwnSize();
    void forceReplacesAFile();
    void forceReplacesAnOldSet();
    void interruptedLeavesNothing();
    void refused_data();
    void refused();

private:
    QTemporaryDir m_folder;
};

void ExportTest::initTestCase()
{
    QVERIFY2(!program().isEmpty(), "KR_PROGRAM names the program");
    qt::applyLook(*qApp);
}

// The typical run's frames, each drawn by a framer that has never drawn before.
std::vector<QImage> freshFrames(const video::VideoRequest& request, std::int64_t frames)
{
    runtime::Clock clock;
    desktop::WindowedProgram windowed(clock);
    if (windowed.start())
        return {};
    video::Timeline timeline(windowed.project(), clock, request);
    const video::Pace pace{request.fps, request.speed};
    std::vector<QImage> pictures;
    for (std::int64_t frame = 0; frame < frames; ++frame) {
        timeline.advanceTo(pace.sceneMs(frame));
        QCoreApplication::processEvents();
        pictures.push_back(video::Framer(request.size).render(timeline.shownForm()).copy());
    }
    return pictures;
}

void ExportTest::framesNotDrawnAgainAreTheSame()
{
    video::VideoRequest request;
    request.fps = Fps;
    request.size = QSize(160, 120);
    const std::int64_t frames = frameAt(EndMs) + 1;
    const std::vector<QImage> fresh = freshFrames(request, frames);
    QCOMPARE(static_cast<std::int64_t>(fresh.size()), frames);

    runtime::Clock clock;
    desktop::WindowedProgram windowed(clock);
    QVERIFY(!windowed.start());
    video::Timeline timeline(windowed.project(), clock, request);
    const video::Pace pace{request.fps, request.speed};
    video::Framer framer(request.size);
    std::int64_t kept = 0;
    for (std::int64_t frame = 0; frame < frames; ++frame) {
        timeline.advanceTo(pace.sceneMs(frame));
        QCoreApplication::processEvents();
        const QImage& picture = framer.render(timeline.shownForm());
        kept += framer.unchanged() ? 1 : 0;
        QVERIFY2(picture == fresh.at(frame), qPrintable(QStringLiteral("frame %1").arg(frame)));
    }
    // The holds alone are 10 s of the run's 29.4.
    QVERIFY2(kept > frames / 3, qPrintable(QString::number(kept)));
}

void ExportTest::videoOfBothWindows()
{
    const QString path = m_folder.filePath(QStringLiteral("beide.mp4"));
    const Result result
        = runProgram(m_folder.path(),
                     {"--video", path, "--size", QStringLiteral("%1x%2").arg(SmallSize.width()).arg(SmallSize.height()),
                      "--fps", QString::number(Fps)});
    QVERIFY2(result.status == 0, qPrintable(result.errors));
    QVERIFY2(
        result.errors.endsWith(QStringLiteral("kettenreaktion: %1: 29,4 s, 294 Bilder, %2 MB\n")
                                   .arg(path, QLocale(QLocale::German).toString(QFileInfo(path).size() / 1e6, 'f', 1))),
        qPrintable(result.errors));

    std::vector<std::int64_t> keep;
    for (const Moment& moment : Moments)
        keep.push_back(frameAt(moment.videoMs));
    const Video video = readVideo(path, keep);
    QCOMPARE(video.codec, AV_CODEC_ID_H264);
    QCOMPARE(video.format, AV_PIX_FMT_YUV420P);
    QCOMPARE(video.colourSpace, AVCOL_SPC_BT709);
    QCOMPARE(video.primaries, AVCOL_PRI_BT709);
    QCOMPARE(video.range, AVCOL_RANGE_MPEG);
    QCOMPARE(video.size, SmallSize);
    QCOMPARE(video.frameRate.num, Fps);
    QCOMPARE(video.frameRate.den, 1);
    const std::int64_t frames = frameAt(EndMs) + 1;
    QCOMPARE(video.frames, frames);
    QCOMPARE(video.durationSeconds, static_cast<double>(frames) / Fps);
    // Fast start: the index comes before the frames, so that a player can begin before it has the whole file.
    const QStringList order = boxes(path);
    QVERIFY2(order.indexOf("moov") >= 0 && order.indexOf("moov") < order.indexOf("mdat"), qPrintable(order.join(' ')));

    for (const Moment& moment : Moments) {
        const double psnr = psnrDb(video.kept.at(frameAt(moment.videoMs)), planes(expectedFrame(moment, SmallSize)));
        QVERIFY2(psnr > MinimumPsnrDb, qPrintable(QStringLiteral("%1: %2 dB").arg(moment.name).arg(psnr)));
    }
    // The frame before the photograph's is not it.
    const Moment& before = Moments[BeforePhotograph];
    QVERIFY(psnrDb(video.kept.at(frameAt(before.videoMs)), planes(expectedFrame(Moments[Photograph], SmallSize)))
            < MinimumPsnrDb);
}

void ExportTest::pngSequenceAtTheWindowsOwnSize()
{
    const QString folder = m_folder.filePath(QStringLiteral("bilder"));
    const Result result = runProgram(m_folder.path(),
                                     {"--frames", folder, "--scene", "1", "--fps", QString::number(Fps), "--size",
                                      QStringLiteral("%1x%2").arg(Form1Size.width()).arg(Form1Size.height())});
    QVERIFY2(result.status == 0, qPrintable(result.errors));
    const std::int64_t frames = frameAt(WeiterMs) + 1;
    QStringList expected;
    for (std::int64_t frame = 0; frame < frames; ++frame)
        expected << QStringLiteral("frame-%1.png").arg(frame, 5, 10, QLatin1Char('0'));
    QCOMPARE(contents(folder), expected);

    // At the window's own size the frame is the window as on screen, grabbed with its push buttons: one frame
    // drawn as Label3 appears, and one at the end that repeats the frame before it.
    for (const Moment& moment : {Moments[2], Moments[3]}) {
        QCOMPARE(moment.critical, false);
        const QImage frame
            = QImage(QDir(folder).filePath(expected.at(frameAt(moment.videoMs)))).convertToFormat(QImage::Format_RGB32);
        const QImage screen = windowAt(moment);
        QCOMPARE(frame.size(), Form1Size);
        QVERIFY2(frame.copy(QRect(QPoint(0, 0), screen.size())) == screen, moment.name);
        const QRgb background = qt::toQColor(runtime::ButtonFace).rgb();
        for (int x = 0; x < Form1Size.width(); ++x)
            QCOMPARE(frame.pixel(x, Form1Size.height() - 1), background);
    }
}

void ExportTest::forceReplacesAFile()
{
    QTemporaryDir folder;
    QFile old(folder.filePath(QStringLiteral("alt.mp4")));
    QVERIFY(old.open(QIODevice::WriteOnly) && old.write("alt") == 3);
    old.close();
    const Result result = runProgram(
        folder.path(), {"--video", "alt.mp4", "--force", "--scene", "2", "--size", "320x240", "--fps", "10"});
    QVERIFY2(result.status == 0, qPrintable(result.errors));
    QCOMPARE(contents(folder.path()), QStringList{"alt.mp4"});
    QCOMPARE(boxes(old.fileName()).value(0), QStringLiteral("ftyp"));
}

void ExportTest::forceReplacesAnOldSet()
{
    QTemporaryDir folder;
    const QDir pictures(folder.filePath(QStringLiteral("bilder")));
    QVERIFY(pictures.mkpath(QStringLiteral(".")));
    // An old set longer than the new one, and a file of the user's among it.
    for (const QString& name :
         {QStringLiteral("frame-00000.png"), QStringLiteral("frame-09999.png"), QStringLiteral("notizen.txt")}) {
        QFile file(pictures.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("alt") == 3);
    }
    const Result result = runProgram(
        folder.path(), {"--frames", "bilder", "--force", "--scene", "2", "--size", "320x240", "--fps", "10"});
    QVERIFY2(result.status == 0, qPrintable(result.errors));
    QCOMPARE(contents(folder.path()), QStringList{"bilder"});
    const std::int64_t frames = frameAt(Form2RunMs + video::RestHoldMs + video::PhotographHoldMs) + 1;
    QStringList expected;
    for (std::int64_t frame = 0; frame < frames; ++frame)
        expected << QStringLiteral("frame-%1.png").arg(frame, 5, 10, QLatin1Char('0'));
    expected << QStringLiteral("notizen.txt");
    QCOMPARE(contents(pictures.path()), expected);
    QFile notes(pictures.filePath(QStringLiteral("notizen.txt")));
    QVERIFY(notes.open(QIODevice::ReadOnly));
    QCOMPARE(notes.readAll(), QByteArray("alt"));
    QCOMPARE(QImage(pictures.filePath(QStringLiteral("frame-00000.png"))).size(), QSize(320, 240));
}

void ExportTest::interruptedLeavesNothing()
{
    QTemporaryDir folder;
    QProcess process;
    process.setWorkingDirectory(folder.path());
    process.setReadChannel(QProcess::StandardError);
    // Long enough that it is still writing when it is stopped.
    process.start(program(), {"--video", "a.mp4", "--fps", "60", "--speed", "0.125"});
    QByteArray errors;
    while (!errors.contains(" %") && process.waitForReadyRead(ExportTimeoutMs))
        errors += process.readAllStandardError();
    QVERIFY2(errors.contains(" %"), errors.constData());
    QCOMPARE(contents(folder.path()).size(), 1);
    ::kill(static_cast<pid_t>(process.processId()), SIGINT);
    QVERIFY(process.waitForFinished(ExportTimeoutMs));
    errors += process.readAllStandardError();
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 1);
    QVERIFY2(errors.endsWith("kettenreaktion: Abgebrochen; a.mp4 ist nicht geschrieben.\n"), errors.constData());
    QCOMPARE(contents(folder.path()), QStringList());
}

void ExportTest::refused_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("prepared");
    QTest::addColumn<rlim_t>("limitBytes");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("faulty");

    const QStringList small{"--scene", "2", "--size", "320x240", "--fps", "10"};
    const QStringList none;
    const rlim_t unlimited = RLIM_INFINITY;
    // The real program refuses what the command line's table of refusals lists; one of them is enough here.
    QTest::newRow("unknown option") << QStringList{"--vidoe", "a.mp4"} << none << unlimited
                                    << QStringLiteral("kettenreaktion: Unbekannte Option: vidoe\n"
                                                      "kettenreaktion --help zeigt die Optionen.\n")
                                    << QString();
    QTest::newRow("existing file") << QStringList{"--video", "a.mp4"} + small << QStringList{"a.mp4"} << unlimited
                                   << QStringLiteral("kettenreaktion: Die Datei a.mp4 gibt es schon; --force "
                                                     "überschreibt sie.\n")
                                   << QString();
    QTest::newRow("existing frames")
        << QStringList{"--frames", "bilder"} + small << QStringList{"bilder/frame-00000.png"} << unlimited
        << QStringLiteral("kettenreaktion: Im Ordner bilder liegen schon Bilder (frame-…); --force ersetzt sie.\n")
        << QString();
    QTest::newRow("missing folder") << QStringList{"--video", "fehlt/a.mp4"} + small << none << unlimited
                                    << QStringLiteral("kettenreaktion: Den Ordner %1/fehlt gibt es nicht.\n")
                                    << QString();
    QTest::newRow("missing parent of frames")
        << QStringList{"--frames", "fehlt/bilder"} + small << none << unlimited
        << QStringLiteral("kettenreaktion: Den Ordner %1/fehlt gibt es nicht.\n") << QString();
    // Not even root may create a file among the kernel's objects.
    QTest::newRow("folder not writable")
        << QStringList{"--video", "/sys/kettenreaktion.mp4"} + small << none << unlimited
        << QStringLiteral("kettenreaktion: Im Ordner /sys kann nicht geschrieben werden: Zugriff verweigert\n")
        << QString();
    QTest::newRow("full disk, video")
        << QStringList{"--video", "a.mp4"} + small << none << FullDiskBytes
        << QStringLiteral("kettenreaktion: Die Datei a.mp4 kann nicht geschrieben werden: Datei zu groß\n")
        << QString();
    QTest::newRow("full disk, frames over an old set")
        << QStringList{"--frames", "bilder", "--force"} + small << QStringList{"bilder/frame-00000.png", "bilder/x.txt"}
        << FullDiskBytes
        << QStringLiteral("kettenreaktion: Die Bildfolge bilder kann nicht geschrieben werden: Datei zu groß\n")
        << QString();
    // Over an old set, a folder where a new picture must go makes the exchange fail after the old set's other
    // files have moved.
    QTest::newRow("a folder in the way of a new picture")
        << QStringList{"--frames", "bilder", "--force"} + small
        << QStringList{"bilder/frame-00000.png", "bilder/frame-00001.png", "bilder/frame-00002.png/"} << unlimited
        << QStringLiteral("kettenreaktion: Die Bildfolge bilder kann nicht geschrieben werden: frame-00002.png lässt "
                          "sich nicht mitnehmen: Kein Ordner\n")
        << QString();
    QTest::newRow("no H.264 encoder")
        << QStringList{"--video", "a.mp4"} + small << none << unlimited
        << QStringLiteral("kettenreaktion: Kein Video geschrieben: Diesem FFmpeg fehlt der H.264-Kodierer libx264.\n")
        << QStringLiteral("without-h264");
    QTest::newRow("encoder refuses to start")
        << QStringList{"--video", "a.mp4", "--force"} + small << QStringList{"a.mp4"} << unlimited
        << QStringLiteral("kettenreaktion: Kein Video geschrieben: Der H.264-Kodierer libx264 startet nicht "
                          "(Ungültiges Argument).\n")
        << QStringLiteral("unknown-preset");
    QTest::newRow("full disk, frames")
        << QStringList{"--frames", "bilder"} + small << none << FullDiskBytes
        << QStringLiteral("kettenreaktion: Die Bildfolge bilder kann nicht geschrieben werden: Datei zu groß\n")
        << QString();
}

void ExportTest::refused()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, prepared);
    QFETCH(rlim_t, limitBytes);
    QFETCH(QString, message);
    QFETCH(QString, faulty);
    QTemporaryDir folder;
    // A name ending in a slash is a folder, any other a file saying "alt".
    for (const QString& name : prepared) {
        QVERIFY(QDir(folder.path()).mkpath(name.endsWith('/') ? name : QFileInfo(name).path()));
        QFile file(folder.filePath(name));
        QVERIFY(name.endsWith('/') || (file.open(QIODevice::WriteOnly) && file.write("alt") == 3));
    }
    const Result result
        = runProgram(folder.path(), arguments, limitBytes, faulty.isEmpty() ? program() : faultyProgram(faulty));
    QCOMPARE(result.status, 1);
    // Nothing is left behind, and what was there is untouched.
    QStringList left;
    QDirIterator entries(folder.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext())
        left << QDir(folder.path()).relativeFilePath(entries.next());
    left.sort();
    QStringList expectedLeft;
    for (const QString& name : prepared) {
        const QString entry = name.endsWith('/') ? name.chopped(1) : name;
        const QString path = QFileInfo(entry).path();
        if (path != QLatin1String(".") && !expectedLeft.contains(path))
            expectedLeft << path;
        expectedLeft << entry;
        if (entry != name)
            continue;
        QFile file(folder.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("alt"));
    }
    expectedLeft.sort();
    QCOMPARE(left, expectedLeft);
    // Progress may come first; the last line says what went wrong.
    const QString expected = message.contains(QLatin1String("%1")) ? message.arg(folder.path()) : message;
    QVERIFY2(result.errors.endsWith(expected), qPrintable(result.errors));
}

QTEST_MAIN(ExportTest)
#include "ExportTest.moc"
