// The web build decodes no video itself: its video device plays clips in the page's <video> elements (SdlVideo.cpp).
#include "platform/sdl/VideoDecoder.h"

namespace platform {

struct VideoDecoder::Impl {
    std::string error;
};

std::unique_ptr<VideoDecoder> VideoDecoder::Open(const std::filesystem::path& file, std::string& error) {
    error = file.string() + ": this build cannot decode video";
    return nullptr;
}

VideoDecoder::VideoDecoder(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
VideoDecoder::~VideoDecoder() = default;
int VideoDecoder::Width() const { return 0; }
int VideoDecoder::Height() const { return 0; }
double VideoDecoder::FrameDuration() const { return 1.0 / 30; }
double VideoDecoder::Duration() const { return 0; }
bool VideoDecoder::Next() { return false; }
double VideoDecoder::Time() const { return -1; }
VideoPicture VideoDecoder::Picture() const { return {}; }
bool VideoDecoder::Rewind() { return false; }
const std::string& VideoDecoder::LastError() const { return _impl->error; }

}  // namespace platform
