#include "hosts/video/Output.h"

#include "core/text/Text.h"
#include "hosts/qt/Look.h"
#include "hosts/video/FolderSwap.h"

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
#include <map>
#include <string_view>
#include <utility>

namespace video {

namespace {

// The numbered files of a PNG sequence: frame n is frame-0000n.png, as FFmpeg's pattern frame-%05d.png reads them.
constexpr int FrameDigits = 5;
const QString FramePrefix = QStringLiteral("frame-");
const QString FrameSuffix = QStringLiteral(".png");
constexpr mode_t EveryoneMayReadWrite = 0666;
constexpr mode_t EveryoneMayEnter = 0777;

// The system's error messages in the chosen language, for the errors a video or its pictures can meet.
QString systemError(int number)
{
    static const std::map<int, std::string_view> German{
        {EACCES, N_("Zugriff verweigert")},
        {EPERM, N_("Nicht erlaubt")},
        {ENOENT, N_("Datei oder Ordner nicht gefunden")},
        {ENOTDIR, N_("Kein Ordner")},
        {EISDIR, N_("Ist ein Ordner")},
        {ENOTEMPTY, N_("Ordner nicht leer")},
        {EEXIST, N_("Gibt es schon")},
        {ENOSPC, N_("Kein Platz mehr auf dem Datenträger")},
        {EDQUOT, N_("Speicherkontingent erschöpft")},
        {EFBIG, N_("Datei zu groß")},
        {EROFS, N_("Nur lesbares Dateisystem")},
        {EIO, N_("Ein-/Ausgabefehler")},
        {ENOMEM, N_("Nicht genug Speicher")},
        {ENAMETOOLONG, N_("Name zu lang")},
        {EINVAL, N_("Ungültiges Argument")},
        {EXDEV, N_("Anderes Dateisystem")},
    };
    const auto found = German.find(number);
    return found != German.end() ? qt::toQString(text::tr(found->second))
                                 : qt::toQString(text::tr("Systemfehler %1")).arg(number);
}

QString systemError()
{
    return systemError(errno);
}

void requireFolder(const QString& folder)
{
    const QFileInfo info(folder);
    if (!info.exists())
        throw Failure(qt::toQString(text::tr("Den Ordner %1 gibt es nicht.")).arg(folder));
    if (!info.isDir())
        throw Failure(qt::toQString(text::tr("%1 ist kein Ordner.")).arg(folder));
}

// The permissions a file or folder made in the ordinary way would get.
mode_t withUmask(mode_t mode)
{
    const mode_t mask = umask(0);
    umask(mask);
    return mode & ~mask;
}

// A hidden name beside target, unique to this run; X is replaced by mkstemp or mkdtemp.
QByteArray temporaryTemplate(const QFileInfo& target)
{
    return QFile::encodeName(target.absolutePath() + QStringLiteral("/.") + target.fileName()
                             + QStringLiteral(".XXXXXX"));
}

QString unwritableFolder(const QFileInfo& target)
{
    return qt::toQString(text::tr("Im Ordner %1 kann nicht geschrieben werden: %2"))
        .arg(target.absolutePath(), systemError());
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
        tried = QString::fromLocal8Bit(dlerror());
    }
    throw Failure(qt::toQString(text::tr("Das Videomodul %1 fehlt oder lässt sich nicht laden%2"))
                      .arg(QLatin1String(ModuleFileName), tried.isEmpty() ? QStringLiteral(".") : ": " + tried));
}

// A file or folder under a temporary name, removed with everything in it unless it was kept.
class Temporary {
public:
    Temporary() = default;
    explicit Temporary(QByteArray path)
        : m_path(std::move(path))
    {
    }
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;
    Temporary(Temporary&& other) noexcept
        : m_path(std::exchange(other.m_path, {}))
    {
    }
    Temporary& operator=(Temporary&& other) noexcept
    {
        std::swap(m_path, other.m_path);
        return *this;
    }
    ~Temporary()
    {
        if (m_path.isEmpty())
            return;
        if (QFileInfo(QFile::decodeName(m_path)).isDir())
            QDir(QFile::decodeName(m_path)).removeRecursively();
        else
            unlink(m_path.constData());
    }

    const QByteArray& path() const { return m_path; }
    QString name() const { return QFile::decodeName(m_path); }
    // From now on the file or folder is the user's.
    void keep() { m_path.clear(); }

private:
    QByteArray m_path;
};

class VideoFile final : public Output {
public:
    explicit VideoFile(const VideoRequest& request)
        : m_name(request.target)
    {
        const QFileInfo target(request.target);
        m_target = target.absoluteFilePath();
        requireFolder(target.absolutePath());
        if (target.isDir())
            throw Failure(qt::toQString(text::tr("%1 ist ein Ordner.")).arg(m_name));
        if (target.exists() && !request.force)
            throw Failure(qt::toQString(text::tr("Die Datei %1 gibt es schon; --force überschreibt sie.")).arg(m_name));
        const OpenEncoder openEncoder = loadModule();
        QByteArray temporary = temporaryTemplate(target);
        const int descriptor = mkstemp(temporary.data());
        if (descriptor < 0)
            throw Failure(unwritableFolder(target));
        // From here on every failure, a thrown one included, removes the file.
        m_temporary = Temporary(temporary);
        fchmod(descriptor, withUmask(EveryoneMayReadWrite));
        close(descriptor);
        EncoderError error;
        const EncoderSettings settings{m_temporary.path().constData(), request.size.width(), request.size.height(),
                                       request.fps};
        m_encoder.reset(openEncoder(settings, error));
        if (!m_encoder)
            fail(error);
    }

    VideoFile(const VideoFile&) = delete;
    VideoFile& operator=(const VideoFile&) = delete;
    VideoFile(VideoFile&&) = delete;
    VideoFile& operator=(VideoFile&&) = delete;
    ~VideoFile() override = default;

    void write(const QImage& frame) override
    {
        if (const EncoderError error = m_encoder->write(frame.constBits(), static_cast<int>(frame.bytesPerLine())))
            fail(error);
    }

    void repeat() override
    {
        if (const EncoderError error = m_encoder->repeat())
            fail(error);
    }

    void commit() override
    {
        if (const EncoderError error = m_encoder->finish())
            fail(error);
        m_encoder.reset();
        if (std::rename(m_temporary.path().constData(), QFile::encodeName(m_target).constData()) != 0)
            fail({EncoderError::Kind::Write, errno});
        m_temporary.keep();
    }

    QString name() const override { return m_name; }
    std::int64_t bytes() const override { return QFileInfo(m_target).size(); }

private:
    [[noreturn]] void fail(const EncoderError& error) const
    {
        const QString reason = error.systemError != 0
            ? systemError(error.systemError)
            : qt::toQString(text::tr("FFmpeg-Fehler %1")).arg(error.ffmpegError);
        switch (error.kind) {
        case EncoderError::Kind::NoH264:
            throw Failure(qt::toQString(text::tr("Kein Video geschrieben: Diesem FFmpeg fehlt der H.264-Kodierer %1."))
                              .arg(QLatin1String(H264EncoderName)));
        case EncoderError::Kind::Start:
            throw Failure(qt::toQString(text::tr("Kein Video geschrieben: Der H.264-Kodierer %1 startet nicht (%2)."))
                              .arg(QLatin1String(H264EncoderName), reason));
        case EncoderError::Kind::None:
        case EncoderError::Kind::Write:
            break;
        }
        throw Failure(qt::toQString(text::tr("Die Datei %1 kann nicht geschrieben werden: %2")).arg(m_name, reason));
    }

    QString m_name;
    QString m_target;
    // Declared before the encoder, so that the encoder is closed before its file is removed.
    Temporary m_temporary;
    std::unique_ptr<Encoder> m_encoder;
};

class FrameFolder final : public Output {
public:
    explicit FrameFolder(const VideoRequest& request)
        : m_name(request.target)
    {
        const QFileInfo target(QDir::cleanPath(request.target));
        m_target = target.absoluteFilePath();
        requireFolder(target.absolutePath());
        if (target.exists()) {
            if (!target.isDir())
                throw Failure(qt::toQString(text::tr("%1 ist kein Ordner.")).arg(m_name));
            if (!framesIn(m_target).isEmpty() && !request.force)
                throw Failure(qt::toQString(text::tr("Im Ordner %1 liegen schon Bilder (%2…); --force ersetzt sie."))
                                  .arg(m_name, FramePrefix));
        }
        QByteArray temporary = temporaryTemplate(target);
        if (!mkdtemp(temporary.data()))
            throw Failure(unwritableFolder(target));
        m_temporary = Temporary(temporary);
    }

    FrameFolder(const FrameFolder&) = delete;
    FrameFolder& operator=(const FrameFolder&) = delete;
    FrameFolder(FrameFolder&&) = delete;
    FrameFolder& operator=(FrameFolder&&) = delete;
    ~FrameFolder() override = default;

    void write(const QImage& frame) override
    {
        QFile file(framePath(m_count));
        if (!file.open(QIODevice::WriteOnly))
            fail(systemError());
        QImageWriter writer(&file, "png");
        if (!writer.write(frame) || !file.flush())
            fail(file.error() != QFileDevice::NoError ? systemError() : writer.errorString());
        ++m_count;
    }

    // A copy of the last picture's file is the same picture, without compressing it again.
    void repeat() override
    {
        if (!QFile::copy(framePath(m_count - 1), framePath(m_count)))
            fail(systemError());
        ++m_count;
    }

    void commit() override
    {
        const QByteArray target = QFile::encodeName(m_target);
        struct stat existing { };
        if (stat(target.constData(), &existing) != 0) {
            chmod(m_temporary.path().constData(), withUmask(EveryoneMayEnter));
            if (std::rename(m_temporary.path().constData(), target.constData()) != 0)
                fail(systemError());
            m_temporary.keep();
            return;
        }
        // The new pictures take the old ones' place in one step, so that a failure on the way leaves the old
        // set whole; whatever else was in the folder moves along first.
        const QStringList carried = carryOthers();
        chmod(m_temporary.path().constData(), existing.st_mode & ~S_IFMT);
        if (!swapFolders(m_temporary.path().toStdString(), target.toStdString())) {
            const int error = errno;
            carryBack(carried);
            fail(systemError(error));
        }
        // The temporary name now holds the old pictures, if anything, which go with it.
    }

    QString name() const override { return m_name; }

    std::int64_t bytes() const override
    {
        std::int64_t total = 0;
        const QDir target(m_target);
        for (const QString& frame : framesIn(m_target))
            total += QFileInfo(target.filePath(frame)).size();
        return total;
    }

private:
    QString framePath(int frame) const
    {
        return m_temporary.name() + QLatin1Char('/') + FramePrefix
            + QStringLiteral("%1").arg(frame, FrameDigits, 10, QLatin1Char('0')) + FrameSuffix;
    }

    static QStringList framesIn(const QString& folder)
    {
        return QDir(folder).entryList({FramePrefix + QLatin1Char('*') + FrameSuffix}, QDir::Files, QDir::Name);
    }

    // Moves what the target holds besides its pictures into the new folder; on a failure puts it all back.
    QStringList carryOthers() const
    {
        const QStringList frames = framesIn(m_target);
        QStringList carried;
        for (const QString& entry :
             QDir(m_target).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
            if (frames.contains(entry))
                continue;
            if (!move(m_target, m_temporary.name(), entry)) {
                const int error = errno;
                carryBack(carried);
                fail(qt::toQString(text::tr("%1 lässt sich nicht mitnehmen: %2")).arg(entry, systemError(error)));
            }
            carried << entry;
        }
        return carried;
    }

    void carryBack(const QStringList& carried) const
    {
        for (const QString& entry : carried)
            move(m_temporary.name(), m_target, entry);
    }

    static bool move(const QString& from, const QString& to, const QString& entry)
    {
        return std::rename(QFile::encodeName(from + QLatin1Char('/') + entry).constData(),
                           QFile::encodeName(to + QLatin1Char('/') + entry).constData())
            == 0;
    }

    [[noreturn]] void fail(const QString& reason) const
    {
        throw Failure(
            qt::toQString(text::tr("Die Bildfolge %1 kann nicht geschrieben werden: %2")).arg(m_name, reason));
    }

    QString m_name;
    QString m_target;
    Temporary m_temporary;
    int m_count = 0;
};

} // namespace

std::unique_ptr<Output> Output::open(const VideoRequest& request)
{
    if (request.frames)
        return std::make_unique<FrameFolder>(request);
    return std::make_unique<VideoFile>(request);
}

} // namespace video
