#pragma once

#include <cstdint>
#include <string>

// The boundary between the program and its video module. The module holds everything that needs FFmpeg's
// libraries, which pull in over a hundred more: loaded only for --video, they cost the ordinary start nothing.

namespace video {

struct EncoderSettings {
    const char* path;
    int width;
    int height;
    int fps;
};

// Writes frames as H.264 in an MP4 file. Each call returns an empty string, or one sentence saying what failed.
class Encoder {
public:
    Encoder() = default;
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;
    virtual ~Encoder() = default;

    // One frame of 32-bit pixels in memory order blue, green, red, unused, as QImage::Format_RGB32 holds them.
    virtual std::string write(const std::uint8_t* pixels, int bytesPerLine) = 0;
    // The last frame written, once more.
    virtual std::string repeat() = 0;
    // Drains the encoder and completes the file, its index at the front.
    virtual std::string finish() = 0;
};

// The module's one entry point: a new encoder writing to settings.path, or null with the reason in error.
using OpenEncoder = Encoder* (*)(const EncoderSettings& settings, std::string& error);
inline constexpr const char* OpenEncoderSymbol = "kettenreaktion_open_encoder";
inline constexpr const char* ModuleFileName = "kettenreaktion-video.so";

} // namespace video
