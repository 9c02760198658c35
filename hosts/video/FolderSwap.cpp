#include "hosts/video/FolderSwap.h"

#include <fcntl.h>
#include <stdio.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace video {

const Renames& systemRenames()
{
    static const Renames renames{
        [](const char* a, const char* b) { return renameat2(AT_FDCWD, a, AT_FDCWD, b, RENAME_EXCHANGE); },
        [](const char* from, const char* to) { return ::rename(from, to); },
    };
    return renames;
}

bool swapFolders(const std::string& a, const std::string& b, const Renames& renames)
{
    if (renames.exchange(a.c_str(), b.c_str()) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    const std::string aside = a + ".old";
    if (renames.rename(b.c_str(), aside.c_str()) != 0)
        return false;
    if (renames.rename(a.c_str(), b.c_str()) != 0) {
        const int error = errno;
        renames.rename(aside.c_str(), b.c_str());
        errno = error;
        return false;
    }
    // The new contents are in place, so the swap has succeeded; what stood aside goes, under a's name if it can.
    if (renames.rename(aside.c_str(), a.c_str()) != 0) {
        std::error_code ignored;
        std::filesystem::remove_all(aside, ignored);
    }
    return true;
}

} // namespace video
