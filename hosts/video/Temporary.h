#pragma once

#include <QByteArray>
#include <QFileInfo>
#include <QString>

#include <sys/types.h>

namespace video {

inline constexpr mode_t EveryoneMayReadWrite = 0666;
inline constexpr mode_t EveryoneMayEnter = 0777;

// The permissions a file or folder made in the ordinary way would get.
mode_t withUmask(mode_t mode);

// Throws Failure unless folder exists and is a folder.
void requireFolder(const QString& folder);

// A hidden name beside target, unique to this run; X is replaced by mkstemp or mkdtemp.
QByteArray temporaryTemplate(const QFileInfo& target);

// Why nothing can be made beside target, with errno as it stands.
QString unwritableFolder(const QFileInfo& target);

// A file or folder under a temporary name, removed with everything in it unless it was kept.
class Temporary {
public:
    Temporary() = default;
    explicit Temporary(QByteArray path);
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;
    Temporary(Temporary&& other) noexcept;
    Temporary& operator=(Temporary&& other) noexcept;
    ~Temporary();

    const QByteArray& path() const { return m_path; }
    QString name() const { return QFile::decodeName(m_path); }
    // From now on the file or folder is the user's.
    void keep() { m_path.clear(); }

private:
    QByteArray m_path;
};

} // namespace video
