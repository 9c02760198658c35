#include "hosts/video/FrameFolder.h"

#include "core/text/Text.h"
#include "hosts/qt/Look.h"
#include "hosts/video/FolderSwap.h"
#include "hosts/video/SystemError.h"
#include "hosts/video/Temporary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

namespace video {

namespace {

// The numbered files of a PNG sequence: frame n is frame-0000n.png, as FFmpeg's pattern frame-%05d.png reads them.
constexpr int FrameDigits = 5;
const QString FramePrefix = QStringLiteral("frame-");
const QString FrameSuffix = QStringLiteral(".png");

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
            if (chmod(m_temporary.path().constData(), withUmask(EveryoneMayEnter)) != 0)
                fail(systemError());
            if (std::rename(m_temporary.path().constData(), target.constData()) != 0)
                fail(systemError());
            m_temporary.keep();
            return;
        }
        // The new pictures take the old ones' place in one step, so that a failure on the way leaves the old
        // set whole; whatever else was in the folder moves along first.
        const QStringList carried = carryOthers();
        if (chmod(m_temporary.path().constData(), existing.st_mode & ~S_IFMT) != 0)
            carryBack(carried, systemError());
        if (!swapFolders(m_temporary.path().toStdString(), target.toStdString()))
            carryBack(carried, systemError());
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
    QStringList carryOthers()
    {
        const QStringList frames = framesIn(m_target);
        QStringList carried;
        for (const QString& entry :
             QDir(m_target).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
            if (frames.contains(entry))
                continue;
            if (!move(m_target, m_temporary.name(), entry))
                carryBack(carried,
                          qt::toQString(text::tr("%1 lässt sich nicht mitnehmen: %2")).arg(entry, systemError()));
            carried << entry;
        }
        return carried;
    }

    // Puts back what carryOthers moved and fails for reason. What cannot be put back stays where it is, in the
    // temporary folder, which is then kept and named, so that nothing of the user's is removed with it.
    [[noreturn]] void carryBack(const QStringList& carried, const QString& reason)
    {
        bool stranded = false;
        for (const QString& entry : carried)
            stranded = !move(m_temporary.name(), m_target, entry) || stranded;
        if (!stranded)
            fail(reason);
        const QString kept = m_temporary.name();
        m_temporary.keep();
        // TRANSLATORS: Why a PNG sequence was not written (%1), and the hidden folder (%2) that now holds what had
        // been in the target folder and could not be moved back.
        fail(qt::toQString(text::tr("%1 (was sich nicht zurücklegen ließ, liegt jetzt in %2)")).arg(reason, kept));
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

std::unique_ptr<Output> openFrameFolder(const VideoRequest& request)
{
    return std::make_unique<FrameFolder>(request);
}

} // namespace video
