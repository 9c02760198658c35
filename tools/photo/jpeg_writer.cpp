#include "tools/photo/scene.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include <jpeglib.h>

namespace photo {
namespace {

constexpr int kQuality = 88;

// Compressing from memory can only fail on a programming error; say so and stop.
[[noreturn]] void failHard(j_common_ptr info)
{
    std::array<char, JMSG_LENGTH_MAX> message{};
    (*info->err->format_message)(info, message.data());
    std::fprintf(stderr, "make_explosion: libjpeg: %s\n", message.data());
    std::exit(EXIT_FAILURE);
}

} // namespace

bool writeJpeg(const Image8& image, const char* path)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    errors.error_exit = failHard;
    jpeg_create_compress(&info);

    // libjpeg allocates the output with malloc; it is released with free when done.
    unsigned char* output = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &output, &size);

    info.image_width = static_cast<JDIMENSION>(image.width);
    info.image_height = static_cast<JDIMENSION>(image.height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, kQuality, TRUE);
    info.write_JFIF_header = TRUE;
    info.JFIF_major_version = kJfifMajor;
    info.JFIF_minor_version = kJfifMinor;
    info.density_unit = kDotsPerInch;
    info.X_density = kDensity;
    info.Y_density = kDensity;
    info.optimize_coding = TRUE;
    info.arith_code = FALSE;

    jpeg_start_compress(&info, TRUE);
    // libjpeg takes rows it may write to, so each one is handed over as a copy.
    const auto stride = static_cast<std::size_t>(image.width) * 3;
    std::vector<JSAMPLE> scanline(stride);
    while (info.next_scanline < info.image_height) {
        const auto first = image.rgb.begin() + static_cast<std::ptrdiff_t>(info.next_scanline * stride);
        std::copy(first, first + static_cast<std::ptrdiff_t>(stride), scanline.begin());
        JSAMPROW row = scanline.data();
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);

    const std::unique_ptr<unsigned char, decltype(&std::free)> buffer(output, &std::free);
    std::FILE* file = std::fopen(path, "wb");
    bool written = file != nullptr && std::fwrite(buffer.get(), 1, size, file) == size;
    if (file != nullptr)
        written = std::fclose(file) == 0 && written;
    return written;
}

} // namespace photo
