// Decodes the frames of a video file in order with FFmpeg, each with its presentation time. The SDL back end's
// video device shows them; tests read the times. This header names no FFmpeg type. FFmpeg's libraries are
// loaded with the first decoder and unloaded with the last.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace platform {

// The current frame as 8-bit RGBA rows (every renderer draws that the same way; YUV textures did not show
// true colours on every OpenGL driver). The pixels stay valid until the next call to Next or Rewind.
struct VideoPicture {
    const std::uint8_t* pixels = nullptr;
    int pitch = 0;  // bytes per row
    int width = 0, height = 0;
};

class VideoDecoder {
public:
    // Opens the first video stream of `file`; none, with a reason naming the file, when it cannot be decoded.
    static std::unique_ptr<VideoDecoder> Open(const std::filesystem::path& file, std::string& error);
    // The same; `decoderMissing` tells when it failed because FFmpeg's libraries could not be loaded at all.
    static std::unique_ptr<VideoDecoder> Open(const std::filesystem::path& file, std::string& error,
                                              bool& decoderMissing);
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    int Width() const;
    int Height() const;
    double FrameDuration() const;  // seconds between frames as the stream declares it; 1/30 if it does not
    double Duration() const;       // seconds of the stream; 0 when the file does not say

    // Decodes the next frame. False at the end of the stream, or when the file turns out to be damaged
    // (the reason is in LastError()).
    bool Next();
    // Presentation time of the current frame in seconds from the start of the stream; -1 before the first.
    double Time() const;
    VideoPicture Picture() const;
    // Back before the first frame: the next call to Next decodes it again.
    bool Rewind();
    const std::string& LastError() const;

private:
    struct Impl;
    explicit VideoDecoder(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> _impl;
};

}  // namespace platform
