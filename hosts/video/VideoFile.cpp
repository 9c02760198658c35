/*
 * Writes the video through an encoder from the loaded module into a hidden temporary file beside
 * the target; only commit renames that file onto the target. Any failure before then throws
 * Failure, and the temporary file is removed with the object. The constructor checks the target,
 * loads the module and creates the file before it opens the encoder; then write and repeat feed
 * frames, and commit finishes the file and moves it into place.
 */
#include "hosts/video/VideoFile.h"

#include "core/text/Text.h"
#include "hosts/qt/Look.h"
#include "hosts/video/ModuleLoader.h"
#include "hosts/video/SystemError.h"
#include "hosts/video/Temporary.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace video {

namespace {

class VideoFile final : public Output {
public:
    explicit VideoFile(const VideoRequest& request)
        : m_name(request.target)
    {
        const QFileInfo target(request.target);
        m_target = target.absoluteFilePath();
        // These checks run before the module is loaded or anything is made, so a bad target leaves
        // nothing behind.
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
        // mkstemp makes the file readable by its owner alone; this gives it the permissions an
        // ordinarily created file would get. errno is saved at once, since close may change it.
        const bool shared = fchmod(descriptor, withUmask(EveryoneMayReadWrite)) == 0;
        const int chmodError = errno;
        // Nothing was written through the descriptor, so closing it cannot lose anything.
        close(descriptor);
        if (!shared)
            fail({EncoderError::Kind::Write, chmodError});
        EncoderError error;
        const EncoderSettings settings{m_temporary.path().constData(), request.size.width(), request.size.height(),
                                       request.fps};
        m_encoder.reset(openEncoder(settings, error));
        if (!m_encoder)
            fail(error);
    }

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
        // The encoder is reset first so that its file is closed before the move; on POSIX, rename
        // replaces an existing target, which --force allowed.
        if (std::rename(m_temporary.path().constData(), QFile::encodeName(m_target).constData()) != 0)
            fail({EncoderError::Kind::Write, errno});
        m_temporary.keep();
    }

    QString name() const override { return m_name; }
    // Measured at the target, where commit puts the file.
    std::int64_t bytes() const override { return QFileInfo(m_target).size(); }

private:
    [[noreturn]] void fail(const EncoderError& error) const
    {
        // Names the system error when there is one, otherwise the FFmpeg code.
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
        // These get the general message that names the file, after the reason.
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

} // namespace

std::unique_ptr<Output> openVideoFile(const VideoRequest& request)
{
    return std::make_unique<VideoFile>(request);
}

} // namespace video
