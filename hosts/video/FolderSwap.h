#pragma once

#include <string>

namespace video {

// The two ways of renaming that swapping folders needs, as the system calls them: 0 on success, -1 with errno set.
struct Renames {
    int (*exchange)(const char* a, const char* b);
    int (*rename)(const char* from, const char* to);
};

// renameat2 with RENAME_EXCHANGE, and rename.
const Renames& systemRenames();

// Gives folder b the contents of folder a and a the old contents of b, atomically where the file system can
// exchange two names. Where it cannot, b steps aside under a third name while a takes its place. On false, with
// errno saying why, b holds what it held before; on true, b holds a's old contents, and the old contents of b are at
// a or, should that last step fail, already removed.
bool swapFolders(const std::string& a, const std::string& b, const Renames& renames = systemRenames());

} // namespace video
