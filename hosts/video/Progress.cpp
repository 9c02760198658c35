#include "hosts/video/Progress.h"

#include "core/text/Numbers.h"
#include "core/text/Text.h"
#include "hosts/qt/ErrorLine.h"

#include <unistd.h>

namespace video {

namespace {

constexpr int Percent = 100;
// Without a terminal, a line every this many percent.
constexpr int LogStepPercent = 10;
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
    const int percent = static_cast<int>(done * Percent / m_frames);
    if (percent == m_shownPercent || (!m_inPlace && percent % LogStepPercent != 0))
        return;
    m_shownPercent = percent;
    // TRANSLATORS: How far the video export has come, after the percentage, in brackets.
    const std::string_view pattern = text::trn("%1 von %2 Bild", "%1 von %2 Bildern", m_frames);
    const QString count = QString::fromUtf8(pattern).arg(done).arg(m_frames);
    // Right-aligned, so that the line keeps its length as it is written over.
    const QString shown = QString::fromStdString(text::percent(percent))
                              .rightJustified(QString::fromStdString(text::percent(Percent)).size());
    std::fprintf(m_out, "%s%.*s: %s (%s)%s", m_inPlace ? "\r" : "", static_cast<int>(qt::ProgramName.size()),
                 qt::ProgramName.data(), qPrintable(shown), qPrintable(count), m_inPlace ? "" : "\n");
    std::fflush(m_out);
}

void Progress::close()
{
    if (m_inPlace && m_shownPercent >= 0)
        std::fputc('\n', m_out);
    m_shownPercent = -1;
}

QString summary(const QString& name, std::int64_t frames, int fps, std::int64_t bytes)
{
    // TRANSLATORS: What the video export wrote: the file's name, the video's length in seconds, the number of
    // frames and the file's size in megabytes.
    return QString::fromUtf8(text::trn("%1: %2 s, %3 Bild, %4 MB", "%1: %2 s, %3 Bilder, %4 MB", frames))
        .arg(name, QString::fromStdString(text::decimal(static_cast<double>(frames) / fps, Decimals)),
             QString::fromStdString(text::integer(frames)),
             QString::fromStdString(text::decimal(static_cast<double>(bytes) / BytesPerMegabyte, Decimals)));
}

} // namespace video
