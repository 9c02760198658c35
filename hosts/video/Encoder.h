#pragma once

#include <cstdint>

// The boundary between the program and its video module. The module holds everything that needs FFmpeg's
// libraries, which pull in over a hundred more: loaded only for --video, they cost the ordinary start nothing.

namespace video {

// The encoder the module asks FFmpeg for.
inline constexpr const char* H264EncoderName = "libx264";

struct EncoderSettings {
    const char* path;
    int width;
    int height;
    int fps;
};

// What went wrong in the module, for the program to say in its own words.
struct EncoderError {
    enum class Kind {
        None,
        NoH264, // this FFmpeg has no H.264 encoder
        Start, // the encoder refused to start
        Write, // the file could not be written
    };
    Kind kind = Kind::None;
    // The system's error number behind it (errno), or 0.
    int systemError = 0;
    // FFmpeg's own error code when the system gave none, or 0.
    int ffmpegError = 0;

    explicit operator bool() const { return kind != Kind::None; }
};

// Writes frames as H.264 in an MP4 file. Each call returns what failed, or an error of kind None.
class Encoder {
public:
    Encoder() = default;
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;
    virtual ~Encoder() = default;

    // One frame of 32-bit pixels in memory order blue, green, red, unused, as QImage::Format_RGB32 holds them.
    virtual EncoderError write(const std::uint8_t* pixels, int bytesPerLine) = 0;
    // The last frame written, once more.
    virtual EncoderError repeat() = 0;
    // Drains the encoder and completes the file, its index at the front.
    virtual EncoderError finish() = 0;
};

// The module's one entry point: a new encoder writing to settings.path, or null with the reason in error.
using OpenEncoder = Encoder* (*)(const EncoderSettings& settings, EncoderError& error);
inline constexpr const char* OpenEncoderSymbol = "kettenreaktion_open_encoder";
inline constexpr const char* ModuleFileName = "kettenreaktion-video.so";

} // namespace video
