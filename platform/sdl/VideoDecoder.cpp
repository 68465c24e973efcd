// The libvpx side of video playback: reading the IVF container's frames, decoding them with the VP9 decoder
// and their presentation times, through libvpx loaded for as long as a decoder lives.
#include "platform/sdl/VideoDecoder.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <limits>
#include <vector>

#include "engine/Log.h"
#include "platform/sdl/Vpx.h"

namespace platform {

namespace {

// IVF: a 32-byte file header, then each frame as a 12-byte header (size, presentation time) and its bytes.
constexpr std::size_t kFileHeader = 32, kFrameHeader = 12;

std::uint32_t Le(const unsigned char* p, int bytes) {
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | p[i];
    return value;
}

struct Packet {
    std::streamoff offset = 0;  // of the frame's bytes
    std::uint32_t size = 0;
    std::uint64_t pts = 0;  // in the file's time base
};

// A buffer libvpx decodes frames into. It is free for a new frame when the decoder has let it go and no picture
// handed out holds it.
struct FrameBuffer {
    std::vector<std::uint8_t> bytes;
    bool decoding = false;  // the decoder holds it (a frame it decodes or refers to)
};

}  // namespace

struct VideoDecoder::Impl {
    std::shared_ptr<const vpx::Functions> vpx;  // first, so that the library outlives what it made
    vpx_codec_ctx_t codec{};
    bool codecOpen = false;
    std::ifstream file;
    std::vector<Packet> packets;  // every frame of the file, in order
    std::size_t next = 0;         // the packet decoded next
    std::size_t taken = 0;        // packets taken so far (at least `next`): Take moves on without decoding
    std::vector<unsigned char> bytes;
    const vpx_image_t* image = nullptr;  // the current frame, in one of `buffers`
    // Every buffer libvpx has asked for; they outlive the codec, which the destructor's body closes.
    std::vector<std::shared_ptr<FrameBuffer>> buffers;
    int width = 0, height = 0;
    double timeBase = 1.0 / 30;  // seconds per unit of a packet's time
    double frameDuration = 1.0 / 30;
    double duration = 0;
    double time = -1;
    std::string error;

    ~Impl() {
        if (codecOpen) vpx->vpx_codec_destroy(&codec);
    }

    // libvpx's frame buffers come from `buffers`, so that a picture on show can hold its own (VideoPicture).
    static int GetBuffer(void* impl, std::size_t minSize, vpx_codec_frame_buffer_t* frame) {
        auto& pool = static_cast<Impl*>(impl)->buffers;
        auto free = std::find_if(pool.begin(), pool.end(), [](const std::shared_ptr<FrameBuffer>& buffer) {
            return !buffer->decoding && buffer.use_count() == 1;
        });
        if (free == pool.end()) free = pool.insert(pool.end(), std::make_shared<FrameBuffer>());
        FrameBuffer& buffer = **free;
        // Zeroed when made, as libvpx asks; a frame decoded into it again writes every pixel it shows.
        if (buffer.bytes.size() < minSize) buffer.bytes.assign(minSize, 0);
        buffer.decoding = true;
        frame->data = buffer.bytes.data();
        frame->size = buffer.bytes.size();
        frame->priv = &buffer;
        return 0;
    }

    static int ReleaseBuffer(void*, vpx_codec_frame_buffer_t* frame) {
        if (frame->priv) static_cast<FrameBuffer*>(frame->priv)->decoding = false;
        return 0;
    }

    std::string CodecError() {
        std::string why = vpx->vpx_codec_error(&codec);
        if (const char* detail = vpx->vpx_codec_error_detail(&codec)) why += std::string(": ") + detail;
        return why;
    }

    // The file header and where each frame is; empty when all is well, else what is wrong.
    std::string ReadIndex(std::uintmax_t fileSize) {
        unsigned char header[kFileHeader];
        if (!file.read(reinterpret_cast<char*>(header), sizeof header) || std::memcmp(header, "DKIF", 4) != 0)
            return "not an IVF video";
        if (std::memcmp(header + 8, "VP90", 4) != 0)
            return "not VP9 video (" + engine::Quoted({reinterpret_cast<const char*>(header + 8), 4}) + ")";
        const std::uint32_t headerSize = Le(header + 6, 2), rate = Le(header + 16, 4), scale = Le(header + 20, 4);
        width = static_cast<int>(Le(header + 12, 2));
        height = static_cast<int>(Le(header + 14, 2));
        if (headerSize < kFileHeader || rate == 0 || scale == 0 || width == 0 || height == 0)
            return "a damaged IVF header";
        timeBase = static_cast<double>(scale) / rate;
        for (std::streamoff at = headerSize; static_cast<std::uintmax_t>(at) < fileSize;) {
            unsigned char frame[kFrameHeader];
            file.seekg(at);
            if (!file.read(reinterpret_cast<char*>(frame), sizeof frame)) return "a frame header cut short";
            Packet packet{at + static_cast<std::streamoff>(kFrameHeader), Le(frame, 4),
                          Le(frame + 4, 4) | (std::uint64_t{Le(frame + 8, 4)} << 32)};
            if (packet.offset + packet.size > static_cast<std::streamoff>(fileSize)) return "a frame cut short";
            if (!packets.empty() && packet.pts <= packets.back().pts) return "frames out of order";
            packets.push_back(packet);
            at = packet.offset + packet.size;
        }
        if (packets.empty()) return "no frames";
        if (packets.size() > 1) frameDuration = static_cast<double>(packets[1].pts - packets[0].pts) * timeBase;
        duration = static_cast<double>(packets.back().pts - packets.front().pts) * timeBase + frameDuration;
        file.clear();
        return "";
    }

    double TimeOf(const Packet& packet) const {
        return static_cast<double>(packet.pts - packets.front().pts) * timeBase;
    }

    // Decodes the packet `next` and moves on; `shown` tells whether it gave a picture (then `image`).
    bool DecodeNext(bool& shown) {
        const Packet& packet = packets[next++];
        shown = false;
        bytes.resize(packet.size);
        file.seekg(packet.offset);
        if (!file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
            return Fail("the file could not be read");
        if (vpx->vpx_codec_decode(&codec, bytes.data(), static_cast<unsigned int>(bytes.size()), nullptr, 0) !=
            VPX_CODEC_OK)
            return Fail("decoding failed: " + CodecError());
        vpx_codec_iter_t iter = nullptr;
        if (const vpx_image_t* decoded = vpx->vpx_codec_get_frame(&codec, &iter)) {
            if (decoded->fmt != VPX_IMG_FMT_I420) return Fail("frames that are not 8-bit 4:2:0");
            image = decoded;
            shown = true;
        }
        return true;
    }

    // Decodes packets until one gives a picture to show.
    bool Decode() {
        bool shown = false;
        while (next < packets.size()) {
            const bool decoded = DecodeNext(shown);
            if (!decoded || shown) {
                taken = next;
                if (decoded) time = TimeOf(packets[next - 1]);
                return decoded;
            }
        }
        taken = next;
        return false;
    }

    bool Fail(const std::string& what) {
        error = what;
        image = nullptr;
        return false;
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
    std::shared_ptr<const vpx::Functions> vpx = vpx::Load(why);
    decoderMissing = !vpx;
    if (!vpx) {
        error = name + ": no video decoder, " + why;
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->vpx = vpx;
    std::error_code ignored;
    const std::uintmax_t size = std::filesystem::file_size(file, ignored);
    impl->file.open(file, std::ios::binary);
    if (!impl->file || size == static_cast<std::uintmax_t>(-1)) {
        error = name + ": cannot open the video";
        return nullptr;
    }
    if (std::string wrong = impl->ReadIndex(size); !wrong.empty()) {
        error = name + ": cannot read the video, " + wrong;
        return nullptr;
    }
    // A small portrait clip: one thread decodes it well inside a frame.
    vpx_codec_dec_cfg_t config{1, static_cast<unsigned int>(impl->width), static_cast<unsigned int>(impl->height)};
    if (vpx->vpx_codec_dec_init_ver(&impl->codec, vpx->vpx_codec_vp9_dx(), &config, 0, VPX_DECODER_ABI_VERSION) !=
        VPX_CODEC_OK) {
        error = name + ": cannot open the decoder (" + impl->CodecError() + ")";
        vpx->vpx_codec_destroy(&impl->codec);
        return nullptr;
    }
    impl->codecOpen = true;
    if (vpx->vpx_codec_set_frame_buffer_functions(&impl->codec, &Impl::GetBuffer, &Impl::ReleaseBuffer, impl.get()) !=
        VPX_CODEC_OK) {
        error = name + ": cannot open the decoder (" + impl->CodecError() + ")";
        return nullptr;
    }
    return std::unique_ptr<VideoDecoder>(new VideoDecoder(std::move(impl)));
}

int VideoDecoder::Width() const { return _impl->width; }
int VideoDecoder::Height() const { return _impl->height; }
double VideoDecoder::FrameDuration() const { return _impl->frameDuration; }
double VideoDecoder::Duration() const { return _impl->duration; }
double VideoDecoder::Time() const { return _impl->time; }
const std::string& VideoDecoder::LastError() const { return _impl->error; }

bool VideoDecoder::Next() { return _impl->Decode(); }

double VideoDecoder::NextTime() const {
    const Impl& d = *_impl;
    return d.taken < d.packets.size() ? d.TimeOf(d.packets[d.taken]) : std::numeric_limits<double>::infinity();
}

void VideoDecoder::Take() {
    Impl& d = *_impl;
    if (d.taken < d.packets.size()) d.time = d.TimeOf(d.packets[d.taken++]);
}

bool VideoDecoder::DecodeTaken() {
    Impl& d = *_impl;
    bool shown = false;
    while (d.next < d.taken)
        if (!d.DecodeNext(shown)) return false;
    return true;
}

VideoPicture VideoDecoder::Picture() const {
    const vpx_image_t* image = _impl->image;
    VideoPicture picture;
    if (!image || _impl->time < 0) return picture;
    for (int i = 0; i < 3; ++i) {
        picture.planes[i] = image->planes[i];
        picture.pitches[i] = image->stride[i];
    }
    picture.width = static_cast<int>(image->d_w);
    picture.height = static_cast<int>(image->d_h);
    picture.matrix = image->range == VPX_CR_FULL_RANGE ? YuvMatrix::Jpeg
                     : image->cs == VPX_CS_BT_709      ? YuvMatrix::Bt709
                                                       : YuvMatrix::Bt601;
    for (const std::shared_ptr<FrameBuffer>& buffer : _impl->buffers)
        if (buffer.get() == image->fb_priv) picture.buffer = buffer;
    return picture;
}

bool VideoDecoder::Rewind() {
    Impl& d = *_impl;
    // Every clip the asset scripts make starts with its only key frame, so going back is starting over.
    d.next = d.taken = 0;
    d.image = nullptr;
    d.time = -1;
    return true;
}

}  // namespace platform
