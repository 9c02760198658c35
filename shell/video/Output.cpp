/*
 * Writes recorded frames either as an MP4 through the encoder module loaded at run time, or as a
 * folder of numbered PNG files, both behind Output; open chooses by the request. Each kind checks
 * its target in its constructor and writes into a hidden temporary beside it; only commit moves
 * the result into place, and destroying an uncommitted output removes the temporary. Calls run as
 * write and repeat any number of times, then commit; bytes measures the target afterwards. Every
 * failure throws Failure carrying one sentence for the user.
 */
#include "Output.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace video {

namespace {

// The numbered files of a PNG sequence: frame n is frame-0000n.png, as FFmpeg's pattern frame-%05d.png reads them.
constexpr int FrameDigits = 5;
const QString FramePrefix = QStringLiteral("frame-");
const QString FrameSuffix = QStringLiteral(".png");
constexpr mode_t EveryoneMayReadWrite = 0666;
constexpr mode_t EveryoneMayEnter = 0777;

QString systemError()
{
    // Reads errno, so it must be called straight after the failing call.
    return QString::fromLocal8Bit(std::strerror(errno));
}

void requireFolder(const QString& folder)
{
    const QFileInfo info(folder);
    if (!info.exists())
        throw Failure(QStringLiteral("Den Ordner %1 gibt es nicht.").arg(folder));
    if (!info.isDir())
        throw Failure(QStringLiteral("%1 ist kein Ordner.").arg(folder));
}

// The permissions a file or folder made in the ordinary way would get.
mode_t withUmask(mode_t mode)
{
    // The mask can only be read by setting it, so it is set to 0 and put straight back. With mask
    // 022, 0666 gives 0644.
    const mode_t mask = umask(0);
    umask(mask);
    return mode & ~mask;
}

// A hidden name beside target, unique to this run; X is replaced by mkstemp or mkdtemp.
QByteArray temporaryTemplate(const QFileInfo& target)
{
    // For /data/out.mp4 this gives /data/.out.mp4.XXXXXX; being in the same folder keeps the later
    // rename within one file system, where POSIX makes it atomic.
    return QFile::encodeName(target.absolutePath() + QStringLiteral("/.") + target.fileName()
                             + QStringLiteral(".XXXXXX"));
}

QString unwritableFolder(const QFileInfo& target)
{
    return QStringLiteral("Im Ordner %1 kann nicht geschrieben werden: %2").arg(target.absolutePath(), systemError());
}

OpenEncoder loadModule()
{
    QString tried;
    const QDir programFolder(QCoreApplication::applicationDirPath());
    for (const QString& folder :
         {programFolder.path(), programFolder.filePath(QStringLiteral(KR_VIDEO_MODULE_FROM_PROGRAM))}) {
        const QString path = folder + QLatin1Char('/') + QLatin1String(ModuleFileName);
        if (!QFileInfo::exists(path))
            continue;
        // The module stays loaded to the end: its encoder threads and FFmpeg's tables live as long as the process.
        if (void* module = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL)) {
            if (void* open = dlsym(module, OpenEncoderSymbol))
                // dlsym hands a function out as a data pointer.
                return reinterpret_cast<OpenEncoder>(open); // NOLINT(cppcoreguidelines-pro-type-reinterpret-cast)
        }
        // Records why the last file found could not be loaded or lacked the entry point; if no
        // file was found, the message simply ends with a full stop.
        tried = QString::fromLocal8Bit(dlerror());
    }
    throw Failure(QStringLiteral("Das Videomodul %1 fehlt oder lässt sich nicht laden%2")
                      .arg(QLatin1String(ModuleFileName), tried.isEmpty() ? QStringLiteral(".") : ": " + tried));
}

class VideoFile final : public Output {
public:
    explicit VideoFile(const VideoRequest& request)
        : m_name(request.target)
    {
        const QFileInfo target(request.target);
        m_target = target.absoluteFilePath();
        requireFolder(target.absolutePath());
        if (target.isDir())
            throw Failure(QStringLiteral("%1 ist ein Ordner.").arg(m_name));
        if (target.exists() && !request.force)
            throw Failure(QStringLiteral("Die Datei %1 gibt es schon; --force überschreibt sie.").arg(m_name));
        // The module is loaded before the temporary is made, so a missing module leaves no file
        // behind.
        const OpenEncoder openEncoder = loadModule();
        QByteArray temporary = temporaryTemplate(target);
        const int descriptor = mkstemp(temporary.data());
        if (descriptor < 0)
            throw Failure(unwritableFolder(target));
        m_temporary = temporary;
        // mkstemp creates the file readable only by its owner; since the temporary becomes the
        // target by rename, it is given the permissions an ordinary new file would have.
        fchmod(descriptor, withUmask(EveryoneMayReadWrite));
        // Only the name is passed on; the encoder opens the file itself by its path.
        close(descriptor);
        std::string error;
        const EncoderSettings settings{m_temporary.constData(), request.size.width(), request.size.height(),
                                       request.fps};
        m_encoder.reset(openEncoder(settings, error));
        if (!m_encoder)
            fail(error);
    }

    VideoFile(const VideoFile&) = delete;
    VideoFile& operator=(const VideoFile&) = delete;
    VideoFile(VideoFile&&) = delete;
    VideoFile& operator=(VideoFile&&) = delete;

    ~VideoFile() override
    {
        // The encoder is released first so it has closed the file before it is unlinked.
        m_encoder.reset();
        if (!m_committed && !m_temporary.isEmpty())
            unlink(m_temporary.constData());
    }

    void write(const QImage& frame) override
    {
        // The frame's bytes go to the encoder as they are, so the frame must be in the RGB32
        // layout the encoder expects; bytesPerLine gives the stride.
        if (std::string error = m_encoder->write(frame.constBits(), static_cast<int>(frame.bytesPerLine()));
            !error.empty())
            fail(error);
    }

    void repeat() override
    {
        if (std::string error = m_encoder->repeat(); !error.empty())
            fail(error);
    }

    void commit() override
    {
        if (std::string error = m_encoder->finish(); !error.empty())
            fail(error);
        // Releasing the encoder closes the file before the rename, which replaces an existing
        // target when force was given.
        m_encoder.reset();
        if (std::rename(m_temporary.constData(), QFile::encodeName(m_target).constData()) != 0)
            fail(std::strerror(errno));
        m_committed = true;
    }

    QString name() const override { return m_name; }
    std::int64_t bytes() const override { return QFileInfo(m_target).size(); }

private:
    [[noreturn]] void fail(const std::string& reason) const
    {
        throw Failure(QStringLiteral("Die Datei %1 kann nicht geschrieben werden: %2")
                          .arg(m_name, QString::fromStdString(reason)));
    }

    QString m_name;
    QString m_target;
    QByteArray m_temporary;
    std::unique_ptr<Encoder> m_encoder;
    bool m_committed = false;
};

class FrameFolder final : public Output {
public:
    explicit FrameFolder(const VideoRequest& request)
        : m_name(request.target)
    {
        // Cleaning drops a trailing slash, so frames/ gives the name frames and the temporary
        // .frames.XXXXXX beside it.
        const QFileInfo target(QDir::cleanPath(request.target));
        m_target = target.absoluteFilePath();
        requireFolder(target.absolutePath());
        if (target.exists()) {
            if (!target.isDir())
                throw Failure(QStringLiteral("%1 ist kein Ordner.").arg(m_name));
            // An existing folder without frames is accepted without force, and its other files are
            // left alone.
            if (!framesIn(m_target).isEmpty() && !request.force)
                throw Failure(QStringLiteral("Im Ordner %1 liegen schon Bilder (%2…); --force ersetzt sie.")
                                  .arg(m_name, FramePrefix));
        }
        QByteArray temporary = temporaryTemplate(target);
        // mkdtemp creates the folder open only to its owner; commit widens that when the folder
        // itself becomes the target.
        if (!mkdtemp(temporary.data()))
            throw Failure(unwritableFolder(target));
        m_temporary = QFile::decodeName(temporary);
    }

    FrameFolder(const FrameFolder&) = delete;
    FrameFolder& operator=(const FrameFolder&) = delete;
    FrameFolder(FrameFolder&&) = delete;
    FrameFolder& operator=(FrameFolder&&) = delete;

    ~FrameFolder() override
    {
        if (!m_committed)
            QDir(m_temporary).removeRecursively();
    }

    void write(const QImage& frame) override
    {
        // Frames are numbered from 0 inside the temporary folder.
        QFile file(framePath(m_count));
        if (!file.open(QIODevice::WriteOnly))
            fail(file.errorString());
        QImageWriter writer(&file, "png");
        if (!writer.write(frame) || !file.flush())
            fail(file.error() != QFileDevice::NoError ? file.errorString() : writer.errorString());
        ++m_count;
    }

    // A copy of the last picture's file is the same picture, without compressing it again.
    void repeat() override
    {
        QFile last(framePath(m_count - 1));
        if (!last.copy(framePath(m_count)))
            fail(last.errorString());
        ++m_count;
    }

    void commit() override
    {
        // When the target does not exist the whole temporary folder becomes the target with one
        // rename.
        if (!QFileInfo::exists(m_target)) {
            chmod(QFile::encodeName(m_temporary).constData(), withUmask(EveryoneMayEnter));
            if (std::rename(QFile::encodeName(m_temporary).constData(), QFile::encodeName(m_target).constData()) != 0)
                fail(systemError());
            m_committed = true;
            return;
        }
        QDir target(m_target);
        // Old frames go first, so a shorter new sequence leaves no higher-numbered frames behind;
        // then each new frame is moved in, and the folder's other files stay.
        for (const QString& old : framesIn(m_target)) {
            if (!target.remove(old))
                fail(QStringLiteral("%1 lässt sich nicht ersetzen").arg(old));
        }
        for (const QString& frame : framesIn(m_temporary)) {
            if (!QDir().rename(m_temporary + QLatin1Char('/') + frame, target.filePath(frame)))
                fail(QStringLiteral("%1 lässt sich nicht in den Ordner legen").arg(frame));
        }
        // The temporary is empty by now, so rmdir removes it.
        QDir().rmdir(m_temporary);
        m_committed = true;
    }

    QString name() const override { return m_name; }

    std::int64_t bytes() const override
    {
        // Only files matching the frame pattern in the target are counted, so the size reflects
        // the committed frames.
        std::int64_t total = 0;
        const QDir target(m_target);
        for (const QString& frame : framesIn(m_target))
            total += QFileInfo(target.filePath(frame)).size();
        return total;
    }

private:
    QString framePath(int frame) const
    {
        // framePath(12) gives the temporary folder followed by /frame-00012.png.
        return m_temporary + QLatin1Char('/') + FramePrefix
            + QStringLiteral("%1").arg(frame, FrameDigits, 10, QLatin1Char('0')) + FrameSuffix;
    }

    static QStringList framesIn(const QString& folder)
    {
        // The zero padding makes name order the frame order.
        return QDir(folder).entryList({FramePrefix + QLatin1Char('*') + FrameSuffix}, QDir::Files, QDir::Name);
    }

    [[noreturn]] void fail(const QString& reason) const
    {
        throw Failure(QStringLiteral("Die Bildfolge %1 kann nicht geschrieben werden: %2").arg(m_name, reason));
    }

    QString m_name;
    QString m_target;
    QString m_temporary;
    int m_count = 0;
    bool m_committed = false;
};

} // namespace

std::unique_ptr<Output> Output::open(const VideoRequest& request)
{
    if (request.frames)
        return std::make_unique<FrameFolder>(request);
    return std::make_unique<VideoFile>(request);
}

} // namespace video
