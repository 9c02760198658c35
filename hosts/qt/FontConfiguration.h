#pragma once

namespace qt {

// Where Debian's fonts-liberation puts the faces the windows draw their text in.
inline constexpr const char* LiberationFolder = "/usr/share/fonts/truetype/liberation";

// Gives fontconfig a configuration that knows only the faces in folder, in place of the system's. Before the
// first line of text, fontconfig would otherwise parse the dozens of XML files under /etc/fonts: a third of all
// the work up to the program's first frame, for rules about faces the program never draws. Call it before the
// first font is resolved. It keeps the system's configuration, and returns false, when the environment
// chooses one on purpose or when folder holds no Liberation Sans.
bool useOwnFontConfiguration(const char* folder = LiberationFolder);

} // namespace qt
