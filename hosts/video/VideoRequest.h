#pragma once

#include <QSize>
#include <QString>

#include <cstdint>

namespace video {

// A speed as the exact fraction the user wrote, so that frame times carry no rounding error.
struct Speed {
    std::int64_t numerator = 1;
    std::int64_t denominator = 1;
};

// What --video or --frames asked for, its values already checked against their ranges.
struct VideoRequest {
    // The video file, or with frames the folder of the PNG sequence.
    QString target;
    bool frames = false;
    QSize size{1920, 1080};
    int fps = 30;
    Speed speed;
    bool subcritical = true;
    bool critical = true;
    bool force = false;
};

} // namespace video
