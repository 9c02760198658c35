// The video module: H.264 in MP4 through FFmpeg's libraries.

#include "hosts/video/Encoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <array>
#include <memory>

namespace video {

namespace {

// Visually lossless for flat colours and text; the file stays small because most frames barely change.
constexpr const char* Crf = "18";
constexpr const char* Preset = "veryfast";
constexpr const char* Tune = "animation";
// A key frame every two seconds lets players and slide programs seek quickly.
constexpr int KeyFrameSeconds = 2;
// Each frame x264 holds back, for B-frames, its look-ahead or a thread of its own, costs about 12 MB at 1080p. One
// thread, no B-frames and no look-ahead hold none and keep the picture's quality, which the CRF sets; the file
// comes out a little larger.
constexpr int Threads = 1;
constexpr int BFrames = 0;
constexpr const char* LookaheadFrames = "0";
// The simplest motion search suffices for circles that move a few pixels a frame over a still picture: it saves an
// eighth of the processor time and keeps the picture, which has flat colours and sharp edges, as sharp.
constexpr const char* MotionSearch = "me=dia:subme=1";

// The tests build this module once more with an encoder name FFmpeg does not know, or a preset x264 refuses, to
// see an encoder that cannot start.
#ifdef KR_TEST_ENCODER_NAME
constexpr const char* EncoderName = KR_TEST_ENCODER_NAME;
#else
constexpr const char* EncoderName = H264EncoderName;
#endif
#ifdef KR_TEST_PRESET
constexpr const char* PresetUsed = KR_TEST_PRESET;
#else
constexpr const char* PresetUsed = Preset;
#endif

// FFmpeg's own codes are negative tags far beyond the system's error numbers.
constexpr int LargestSystemError = 4095;

EncoderError failed(EncoderError::Kind kind, int code)
{
    const int number = AVUNERROR(code);
    const bool system = number > 0 && number <= LargestSystemError;
    return {kind, system ? number : 0, system ? 0 : code};
}

EncoderError writeFailed(int code)
{
    return failed(EncoderError::Kind::Write, code);
}

class Mp4Encoder final : public Encoder {
public:
    Mp4Encoder() = default;
    Mp4Encoder(const Mp4Encoder&) = delete;
    Mp4Encoder& operator=(const Mp4Encoder&) = delete;
    Mp4Encoder(Mp4Encoder&&) = delete;
    Mp4Encoder& operator=(Mp4Encoder&&) = delete;
    ~Mp4Encoder() override
    {
        if (m_format && m_format->pb)
            avio_closep(&m_format->pb);
        avformat_free_context(m_format);
        avcodec_free_context(&m_codec);
        av_frame_free(&m_frame);
        av_packet_free(&m_packet);
        sws_freeContext(m_convert);
    }

    EncoderError open(const EncoderSettings& settings)
    {
        // The encoder's notes on its settings would break the program's progress line.
        av_log_set_level(AV_LOG_ERROR);
        const AVCodec* codec = avcodec_find_encoder_by_name(EncoderName);
        if (!codec)
            return {EncoderError::Kind::NoH264};
        int result = avformat_alloc_output_context2(&m_format, nullptr, "mp4", settings.path);
        if (result < 0)
            return failed(EncoderError::Kind::Start, result);
        m_codec = avcodec_alloc_context3(codec);
        m_frame = av_frame_alloc();
        m_packet = av_packet_alloc();
        if (!m_codec || !m_frame || !m_packet)
            return failed(EncoderError::Kind::Start, AVERROR(ENOMEM));
        m_codec->width = settings.width;
        m_codec->height = settings.height;
        m_codec->pix_fmt = AV_PIX_FMT_YUV420P;
        m_codec->time_base = AVRational{1, settings.fps};
        m_codec->framerate = AVRational{settings.fps, 1};
        m_codec->gop_size = KeyFrameSeconds * settings.fps;
        m_codec->thread_count = Threads;
        m_codec->max_b_frames = BFrames;
        // The pixels are sRGB, converted with the BT.709 matrix to limited range, and marked so.
        m_codec->colorspace = AVCOL_SPC_BT709;
        m_codec->color_primaries = AVCOL_PRI_BT709;
        m_codec->color_trc = AVCOL_TRC_BT709;
        m_codec->color_range = AVCOL_RANGE_MPEG;
        if (m_format->oformat->flags & AVFMT_GLOBALHEADER)
            m_codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        av_opt_set(m_codec->priv_data, "preset", PresetUsed, 0);
        av_opt_set(m_codec->priv_data, "tune", Tune, 0);
        av_opt_set(m_codec->priv_data, "crf", Crf, 0);
        av_opt_set(m_codec->priv_data, "rc-lookahead", LookaheadFrames, 0);
        av_opt_set(m_codec->priv_data, "x264-params", MotionSearch, 0);
        if ((result = avcodec_open2(m_codec, codec, nullptr)) < 0)
            return failed(EncoderError::Kind::Start, result);

        m_stream = avformat_new_stream(m_format, nullptr);
        if (!m_stream)
            return failed(EncoderError::Kind::Start, AVERROR(ENOMEM));
        m_stream->time_base = m_codec->time_base;
        m_stream->avg_frame_rate = m_codec->framerate;
        if ((result = avcodec_parameters_from_context(m_stream->codecpar, m_codec)) < 0)
            return failed(EncoderError::Kind::Start, result);

        m_frame->format = m_codec->pix_fmt;
        m_frame->width = settings.width;
        m_frame->height = settings.height;
        if ((result = av_frame_get_buffer(m_frame, 0)) < 0)
            return failed(EncoderError::Kind::Start, result);
        m_convert = sws_getContext(settings.width, settings.height, AV_PIX_FMT_BGRA, settings.width, settings.height,
                                   AV_PIX_FMT_YUV420P, SWS_BILINEAR | SWS_ACCURATE_RND, nullptr, nullptr, nullptr);
        if (!m_convert)
            return failed(EncoderError::Kind::Start, AVERROR(ENOMEM));
        const int fullRange = 1;
        const int limitedRange = 0;
        const int noBrightness = 0;
        const int unitContrast = 1 << 16;
        const int unitSaturation = 1 << 16;
        sws_setColorspaceDetails(m_convert, sws_getCoefficients(SWS_CS_ITU709), fullRange,
                                 sws_getCoefficients(SWS_CS_ITU709), limitedRange, noBrightness, unitContrast,
                                 unitSaturation);

        if ((result = avio_open(&m_format->pb, settings.path, AVIO_FLAG_WRITE)) < 0)
            return writeFailed(result);
        AVDictionary* options = nullptr;
        av_dict_set(&options, "movflags", "+faststart", 0);
        result = avformat_write_header(m_format, &options);
        av_dict_free(&options);
        if (result < 0)
            return writeFailed(result);
        return {};
    }

    EncoderError write(const std::uint8_t* pixels, int bytesPerLine) override
    {
        int result = av_frame_make_writable(m_frame);
        if (result < 0)
            return writeFailed(result);
        const std::array<const std::uint8_t*, 1> source{pixels};
        const std::array<int, 1> sourceStride{bytesPerLine};
        sws_scale(m_convert, source.data(), sourceStride.data(), 0, m_codec->height, m_frame->data, m_frame->linesize);
        return repeat();
    }

    EncoderError repeat() override
    {
        m_frame->pts = m_nextPts++;
        return send(m_frame);
    }

    EncoderError finish() override
    {
        if (EncoderError error = send(nullptr))
            return error;
        int result = av_write_trailer(m_format);
        if (result < 0)
            return writeFailed(result);
        result = avio_closep(&m_format->pb);
        if (result < 0)
            return writeFailed(result);
        return {};
    }

private:
    // Encodes a frame, or with none drains the encoder, and writes what comes out.
    EncoderError send(const AVFrame* frame)
    {
        int result = avcodec_send_frame(m_codec, frame);
        if (result < 0)
            return writeFailed(result);
        while ((result = avcodec_receive_packet(m_codec, m_packet)) >= 0) {
            av_packet_rescale_ts(m_packet, m_codec->time_base, m_stream->time_base);
            m_packet->stream_index = m_stream->index;
            result = av_interleaved_write_frame(m_format, m_packet);
            if (result < 0)
                return writeFailed(result);
            // The file's writes are buffered; a full disk shows first as the buffer's error.
            if (m_format->pb->error < 0)
                return writeFailed(m_format->pb->error);
        }
        if (result != AVERROR(EAGAIN) && result != AVERROR_EOF)
            return writeFailed(result);
        return {};
    }

    AVFormatContext* m_format = nullptr;
    AVCodecContext* m_codec = nullptr;
    AVStream* m_stream = nullptr;
    AVFrame* m_frame = nullptr;
    AVPacket* m_packet = nullptr;
    SwsContext* m_convert = nullptr;
    std::int64_t m_nextPts = 0;
};

} // namespace

} // namespace video

extern "C" __attribute__((visibility("default"))) video::Encoder*
kettenreaktion_open_encoder(const video::EncoderSettings& settings, video::EncoderError& error)
{
    auto encoder = std::make_unique<video::Mp4Encoder>();
    error = encoder->open(settings);
    return error ? nullptr : encoder.release();
}
