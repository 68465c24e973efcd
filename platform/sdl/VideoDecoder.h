// Decodes the frames of a VP9 clip in an IVF file in order with libvpx, each with its presentation time. The
// SDL back end's video device shows them; tests read the times. This header names no libvpx type. libvpx is
// loaded with the first decoder and unloaded with the last.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace platform {

// How the picture's YUV values map to RGB.
enum class YuvMatrix { Bt601, Bt709, Jpeg };  // Jpeg: BT.601 over the full 0-255 range

// The current frame as 8-bit YUV 4:2:0 planes (the chroma planes at half the width and height, rounded up),
// in the frame buffer libvpx decoded it into; the video device converts them to RGB when drawn. The planes stay
// valid while the picture (or a copy) lives, after the decoder too: the decoder decodes into other buffers while
// a picture holds its buffer, so nothing is copied out of it.
struct VideoPicture {
    const std::uint8_t* planes[3] = {};  // Y, U, V
    int pitches[3] = {};                 // bytes per row of each plane
    int width = 0, height = 0;
    YuvMatrix matrix = YuvMatrix::Bt601;
    std::shared_ptr<const void> buffer;  // holds the frame buffer the planes lie in
};

class VideoDecoder {
public:
    // Opens the clip in `file`; none, with a reason naming the file, when it cannot be decoded.
    static std::unique_ptr<VideoDecoder> Open(const std::filesystem::path& file, std::string& error);
    // The same; `decoderMissing` tells when it failed because libvpx could not be loaded at all.
    static std::unique_ptr<VideoDecoder> Open(const std::filesystem::path& file, std::string& error,
                                              bool& decoderMissing);
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    int Width() const;
    int Height() const;
    double FrameDuration() const;  // seconds between the first two frames; 1/30 for a clip of one frame
    double Duration() const;       // seconds from the first frame to the end of the last

    // Decodes the next frame. False at the end of the stream, or when the file turns out to be damaged
    // (the reason is in LastError()).
    bool Next();
    // Presentation time of the current frame in seconds from the start of the stream; -1 before the first.
    double Time() const;
    // Taking frames without decoding them yet: the time of the next frame in the file (infinity after the
    // last); Take makes it the current frame, and DecodeTaken decodes every frame taken so far (a picture
    // nobody looks at is never decoded; the frames after a key frame need the ones before them). False, with
    // the reason in LastError(), when the file turns out to be damaged.
    double NextTime() const;
    void Take();
    bool DecodeTaken();
    // The last picture decoded.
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
