// FFmpeg's libraries loaded at run time while a video decoder needs them, and unloaded when none does: the
// window's game maps them only while the splash plays.
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <memory>
#include <string>
#include <vector>

namespace platform::ffmpeg {

// Every FFmpeg function the decoder calls, with the library it comes from.
// clang-format off
#define MEMORY_GAME_FFMPEG_FUNCTIONS(X)                                                                   \
    X(avutil, av_strerror) X(avutil, av_log_set_level) X(avutil, av_frame_alloc) X(avutil, av_frame_free) \
    X(avutil, av_frame_get_buffer) X(avcodec, av_packet_alloc) X(avcodec, av_packet_free)                 \
    X(avcodec, av_packet_unref) X(avcodec, avcodec_alloc_context3) X(avcodec, avcodec_free_context)       \
    X(avcodec, avcodec_parameters_to_context) X(avcodec, avcodec_open2) X(avcodec, avcodec_send_packet)   \
    X(avcodec, avcodec_receive_frame) X(avcodec, avcodec_flush_buffers) X(avformat, avformat_open_input)  \
    X(avformat, avformat_find_stream_info) X(avformat, av_find_best_stream) X(avformat, av_read_frame)    \
    X(avformat, av_seek_frame) X(avformat, av_guess_frame_rate) X(avformat, avformat_close_input)         \
    X(swscale, sws_getCachedContext) X(swscale, sws_scale) X(swscale, sws_freeContext)
// clang-format on

// Whether the last handle's release unmaps the libraries. Under the leak checker they stay mapped: what their
// start-up code allocates is held by their globals, which the checker no longer sees once they are unmapped.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kUnloads = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kUnloads = false;
#else
inline constexpr bool kUnloads = true;
#endif
#else
inline constexpr bool kUnloads = true;
#endif

struct Functions {
// NOLINTNEXTLINE(bugprone-macro-parentheses): the argument names the member it declares
#define MEMORY_GAME_FFMPEG_POINTER(library, name) decltype(&::name) name = nullptr;
    MEMORY_GAME_FFMPEG_FUNCTIONS(MEMORY_GAME_FFMPEG_POINTER)
#undef MEMORY_GAME_FFMPEG_POINTER
};

// The libraries' functions, loaded on the first call while no one else holds them; they stay loaded while a
// returned handle lives and are unloaded with the last one. Null, with the reason in `error`, when a library
// or a function cannot be found.
std::shared_ptr<const Functions> Load(std::string& error);

// Starts loading the libraries on a thread of their own while the window opens; the first Load waits for it
// and takes them. Until then they stay loaded.
void LoadAhead();

// The file names Load opens, in order (avutil, swscale, avcodec, avformat, of the major versions the game was
// built against). Tests name a library that is not there to see the game go on without a decoder.
std::vector<std::string>& LibraryNames();

}  // namespace platform::ffmpeg
