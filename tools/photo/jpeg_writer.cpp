#include "scene.h"

#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace photo {
namespace {

constexpr int kQuality = 88;
constexpr UINT8 kJfifMajor = 1;
constexpr UINT8 kJfifMinor = 2;
constexpr UINT8 kDotsPerInch = 1;
constexpr UINT16 kDensity = 72;

// Compressing from memory can only fail on a programming error; say so and stop.
[[noreturn]] void failHard(j_common_ptr info)
{
    char message[JMSG_LENGTH_MAX];
    (*info->err->format_message)(info, message);
    std::fprintf(stderr, "make_explosion: libjpeg: %s\n", message);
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

    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);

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
    const auto stride = static_cast<std::size_t>(image.width * 3);
    while (info.next_scanline < info.image_height) {
        // libjpeg takes non-const rows but only reads them.
        JSAMPROW row = const_cast<JSAMPROW>(image.rgb.data() + info.next_scanline * stride);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);

    std::FILE* file = std::fopen(path, "wb");
    bool written = file != nullptr && std::fwrite(buffer, 1, size, file) == size;
    if (file != nullptr)
        written = std::fclose(file) == 0 && written;
    std::free(buffer);
    return written;
}

} // namespace photo
