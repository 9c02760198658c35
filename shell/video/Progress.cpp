/*
 * Reports how far the rendering of a number of frames has got. On a terminal it rewrites one line
 * in place, and otherwise it writes a line at each tenth. summary formats a finished video's
 * length, frame count and size with German number formatting.
 */
#include "Progress.h"

#include <QLocale>

#include <unistd.h>

namespace video {

namespace {

constexpr int Percent = 100;
// Without a terminal, a line every this many percent.
constexpr int LogStepPercent = 10;
// Decimal megabytes, so 2 500 000 bytes show as "2,5 MB".
constexpr double BytesPerMegabyte = 1e6;
constexpr int Decimals = 1;

} // namespace

Progress::Progress(std::FILE* out, std::int64_t frames)
    : m_out(out)
    , m_frames(frames)
    , m_inPlace(isatty(fileno(out)) != 0)
{
}

void Progress::frameDone(std::int64_t done)
{
    // Integer division rounds down: 37 of 120 frames gives 3700 / 120 = 30, so a repeated percent
    // prints nothing.
    const int percent = static_cast<int>(done * Percent / m_frames);
    // Without a terminal, 37 % is skipped, but 40 % gets its own line.
    if (percent == m_shownPercent || (!m_inPlace && percent % LogStepPercent != 0))
        return;
    m_shownPercent = percent;
    std::fprintf(m_out, "%skettenreaktion: %3d %% (%lld von %lld Bildern)%s", m_inPlace ? "\r" : "", percent,
                 static_cast<long long>(done), static_cast<long long>(m_frames), m_inPlace ? "" : "\n");
    std::fflush(m_out);
}

void Progress::close()
{
    // A newline ends the in-place line only if one was printed, and the reset lets the next
    // frameDone print at once.
    if (m_inPlace && m_shownPercent >= 0)
        std::fputc('\n', m_out);
    m_shownPercent = -1;
}

QString summary(const QString& name, std::int64_t frames, int fps, std::int64_t bytes)
{
    // The German locale uses a decimal comma and a dot between thousands: 750 frames at 25 fps
    // give "30,0 s" and "750 Bilder", and 1500 frames give "1.500".
    const QLocale german(QLocale::German);
    return QStringLiteral("%1: %2 s, %3 Bilder, %4 MB")
        .arg(name, german.toString(static_cast<double>(frames) / fps, 'f', Decimals), german.toString(frames),
             german.toString(static_cast<double>(bytes) / BytesPerMegabyte, 'f', Decimals));
}

} // namespace video
