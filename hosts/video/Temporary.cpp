/*
 * Helps write beside a target under a hidden temporary name; Temporary owns such a path and, on
 * destruction, removes the file or folder there unless keep was called first.
 */
#include "hosts/video/Temporary.h"

#include "core/text/Text.h"
#include "hosts/qt/Look.h"
#include "hosts/video/Output.h"
#include "hosts/video/SystemError.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace video {

mode_t withUmask(mode_t mode)
{
    // The umask can only be read by setting it, so it is set to 0 and put back at once; for
    // example, 0666 with umask 022 gives 0644.
    const mode_t mask = umask(0);
    umask(mask);
    return mode & ~mask;
}

void requireFolder(const QString& folder)
{
    const QFileInfo info(folder);
    if (!info.exists())
        throw Failure(qt::toQString(text::tr("Den Ordner %1 gibt es nicht.")).arg(folder));
    if (!info.isDir())
        throw Failure(qt::toQString(text::tr("%1 ist kein Ordner.")).arg(folder));
}

QByteArray temporaryTemplate(const QFileInfo& target)
{
    // For /out/film.mp4 this gives /out/.film.mp4.XXXXXX, in the target's own folder, so the
    // finished file can be renamed onto the target without crossing file systems.
    return QFile::encodeName(target.absolutePath() + QStringLiteral("/.") + target.fileName()
                             + QStringLiteral(".XXXXXX"));
}

QString unwritableFolder(const QFileInfo& target)
{
    return qt::toQString(text::tr("Im Ordner %1 kann nicht geschrieben werden: %2"))
        .arg(target.absolutePath(), systemError());
}

Temporary::Temporary(QByteArray path)
    : m_path(std::move(path))
{
}

Temporary::Temporary(Temporary&& other) noexcept
    : m_path(std::exchange(other.m_path, {}))
{
}

Temporary& Temporary::operator=(Temporary&& other) noexcept
{
    // Swapping hands this object's old path to other, whose destructor then removes it.
    std::swap(m_path, other.m_path);
    return *this;
}

Temporary::~Temporary()
{
    // An empty path means kept or moved from, so there is nothing to remove.
    if (m_path.isEmpty())
        return;
    // The results go unchecked: this runs only after the export has failed and said why, and a hidden leftover
    // beside the target is all a failed removal leaves.
    if (QFileInfo(QFile::decodeName(m_path)).isDir())
        QDir(QFile::decodeName(m_path)).removeRecursively();
    else
        unlink(m_path.constData());
}

} // namespace video
