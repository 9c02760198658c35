#pragma once

#include <QString>

#include <cstdint>
#include <cstdio>

namespace video {

// Shows how far an export has come: on a terminal one line rewritten in place, elsewhere, as in a log, a line
// at every tenth of the way.
class Progress {
public:
    Progress(std::FILE* out, std::int64_t frames);

    void frameDone(std::int64_t done);
    // Ends the line in place, so that what follows starts on a line of its own.
    void close();

private:
    std::FILE* m_out;
    std::int64_t m_frames;
    bool m_inPlace;
    int m_shownPercent = -1;
};

// The last line: the file, the video's duration and the size written, e.g. "film.mp4: 29,4 s, 294 Bilder, 1,2 MB".
QString summary(const QString& name, std::int64_t frames, int fps, std::int64_t bytes);

} // namespace video
