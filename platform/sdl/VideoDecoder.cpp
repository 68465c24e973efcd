// The FFmpeg side of video playback: demuxing, decoding, presentation times and conversion to RGBA, through
// FFmpeg's libraries loaded for as long as a decoder lives.
#include "platform/sdl/VideoDecoder.h"

#include "platform/sdl/Ffmpeg.h"

namespace platform {

namespace {

std::string AvError(const ffmpeg::Functions& av, int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av.av_strerror(code, text, sizeof text);
    return text;
}

}  // namespace

struct VideoDecoder::Impl {
    std::shared_ptr<const ffmpeg::Functions> av;  // first, so that the libraries outlive what they made
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    SwsContext* scaler = nullptr;
    AVFrame* converted = nullptr;  // the current frame in RGBA
    int stream = -1;
    AVRational timeBase{1, 1};
    std::int64_t startPts = 0;
    double frameDuration = 1.0 / 30;
    double duration = 0;
    double time = -1;
    bool flushing = false;  // the demuxer is at its end; the decoder is handing out what it still holds
    std::string error;

    ~Impl() {
        av->sws_freeContext(scaler);
        av->av_frame_free(&converted);
        av->av_frame_free(&frame);
        av->av_packet_free(&packet);
        av->avcodec_free_context(&codec);
        av->avformat_close_input(&format);
    }

    bool Fail(const std::string& what, int code) {
        error = what + ": " + AvError(*av, code);
        return false;
    }

    // Feeds packets to the decoder until it hands out a frame.
    bool Receive() {
        for (;;) {
            int got = av->avcodec_receive_frame(codec, frame);
            if (got == 0) return true;
            if (got == AVERROR_EOF) return false;
            if (got != AVERROR(EAGAIN)) return Fail("decoding failed", got);
            if (flushing) return false;
            int read = av->av_read_frame(format, packet);
            if (read < 0) {
                flushing = true;
                av->avcodec_send_packet(codec, nullptr);
                continue;
            }
            if (packet->stream_index == stream) {
                int sent = av->avcodec_send_packet(codec, packet);
                av->av_packet_unref(packet);
                if (sent < 0 && sent != AVERROR(EAGAIN)) return Fail("decoding failed", sent);
            } else {
                av->av_packet_unref(packet);
            }
        }
    }

    bool Convert() {
        scaler = av->sws_getCachedContext(scaler, frame->width, frame->height,
                                          static_cast<AVPixelFormat>(frame->format), frame->width, frame->height,
                                          AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!scaler) return Fail("cannot convert the frames", AVERROR(EINVAL));
        if (!converted || converted->width != frame->width || converted->height != frame->height) {
            av->av_frame_free(&converted);
            converted = av->av_frame_alloc();
            converted->format = AV_PIX_FMT_RGBA;
            converted->width = frame->width;
            converted->height = frame->height;
            if (int code = av->av_frame_get_buffer(converted, 0); code < 0) return Fail("out of memory", code);
        }
        av->sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, converted->data, converted->linesize);
        return true;
    }
};

VideoDecoder::VideoDecoder(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
VideoDecoder::~VideoDecoder() = default;

std::unique_ptr<VideoDecoder> VideoDecoder::Open(const std::filesystem::path& file, std::string& error) {
    bool decoderMissing = false;
    return Open(file, error, decoderMissing);
}

std::unique_ptr<VideoDecoder> VideoDecoder::Open(const std::filesystem::path& file, std::string& error,
                                                 bool& decoderMissing) {
    const std::string name = file.string();
    std::string why;
    std::shared_ptr<const ffmpeg::Functions> av = ffmpeg::Load(why);
    decoderMissing = !av;
    if (!av) {
        error = name + ": no video decoder, " + why;
        return nullptr;
    }
    av->av_log_set_level(AV_LOG_FATAL);  // what goes wrong is reported through `error` and the game's log
    auto impl = std::make_unique<Impl>();
    impl->av = av;
    auto fail = [&](const std::string& what, int code) {
        error = name + ": " + what + (code < 0 ? " (" + AvError(*av, code) + ")" : "");
        return nullptr;
    };
    if (int code = av->avformat_open_input(&impl->format, name.c_str(), nullptr, nullptr); code < 0)
        return fail("cannot open the video", code);
    if (int code = av->avformat_find_stream_info(impl->format, nullptr); code < 0)
        return fail("cannot read the video's streams", code);
    const AVCodec* decoder = nullptr;
    impl->stream = av->av_find_best_stream(impl->format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (impl->stream < 0 || !decoder) return fail("no video stream that can be decoded", impl->stream);
    AVStream* stream = impl->format->streams[impl->stream];
    impl->codec = av->avcodec_alloc_context3(decoder);
    if (!impl->codec) return fail("out of memory", -1);
    if (int code = av->avcodec_parameters_to_context(impl->codec, stream->codecpar); code < 0)
        return fail("bad codec parameters", code);
    impl->codec->thread_count = 1;  // a small portrait clip: one thread decodes it well inside a frame
    if (int code = av->avcodec_open2(impl->codec, decoder, nullptr); code < 0)
        return fail("cannot open the decoder", code);
    impl->packet = av->av_packet_alloc();
    impl->frame = av->av_frame_alloc();
    impl->timeBase = stream->time_base;
    impl->startPts = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
    AVRational rate = av->av_guess_frame_rate(impl->format, stream, nullptr);
    if (rate.num > 0 && rate.den > 0) impl->frameDuration = av_q2d(av_inv_q(rate));
    if (stream->duration != AV_NOPTS_VALUE)
        impl->duration = static_cast<double>(stream->duration) * av_q2d(stream->time_base);
    else if (impl->format->duration != AV_NOPTS_VALUE)
        impl->duration = static_cast<double>(impl->format->duration) / AV_TIME_BASE;
    return std::unique_ptr<VideoDecoder>(new VideoDecoder(std::move(impl)));
}

int VideoDecoder::Width() const { return _impl->codec->width; }
int VideoDecoder::Height() const { return _impl->codec->height; }
double VideoDecoder::FrameDuration() const { return _impl->frameDuration; }
double VideoDecoder::Duration() const { return _impl->duration; }
double VideoDecoder::Time() const { return _impl->time; }
const std::string& VideoDecoder::LastError() const { return _impl->error; }

bool VideoDecoder::Next() {
    Impl& d = *_impl;
    if (!d.Receive()) return false;
    std::int64_t pts = d.frame->best_effort_timestamp;
    if (pts == AV_NOPTS_VALUE) pts = d.frame->pts;
    // A frame without a time follows the one before it.
    d.time =
        pts == AV_NOPTS_VALUE ? d.time + d.frameDuration : static_cast<double>(pts - d.startPts) * av_q2d(d.timeBase);
    return d.Convert();
}

VideoPicture VideoDecoder::Picture() const {
    const AVFrame* shown = _impl->converted;
    VideoPicture picture;
    if (!shown || _impl->time < 0) return picture;
    picture.pixels = shown->data[0];
    picture.pitch = shown->linesize[0];
    picture.width = shown->width;
    picture.height = shown->height;
    return picture;
}

bool VideoDecoder::Rewind() {
    Impl& d = *_impl;
    int code = d.av->av_seek_frame(d.format, d.stream, d.startPts, AVSEEK_FLAG_BACKWARD);
    if (code < 0) return d.Fail("cannot go back to the start", code);
    d.av->avcodec_flush_buffers(d.codec);
    d.flushing = false;
    d.time = -1;
    return true;
}

}  // namespace platform
