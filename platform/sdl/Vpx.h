// libvpx, the VP9 decoder of the splash, loaded at run time while a video decoder needs it and unloaded when
// none does: the window's game maps it only while the splash plays.
#pragma once

// The game sends the decoder no controls. Without this, libvpx's headers define a typed wrapper of
// vpx_codec_control_ for every control, which an unoptimised build keeps and cannot link, since the library
// is opened at run time.
#define VPX_DISABLE_CTRL_TYPECHECKS 1
#include <vpx/vp8dx.h>
#include <vpx/vpx_decoder.h>
#include <vpx/vpx_frame_buffer.h>

#include <memory>
#include <string>

namespace platform::vpx {

// Every libvpx function the decoder calls.
// clang-format off
#define MEMORY_GAME_VPX_FUNCTIONS(X)                                                                  \
    X(vpx_codec_vp9_dx) X(vpx_codec_dec_init_ver) X(vpx_codec_decode) X(vpx_codec_get_frame)         \
    X(vpx_codec_destroy) X(vpx_codec_error) X(vpx_codec_error_detail) X(vpx_codec_set_frame_buffer_functions)
// clang-format on

// Whether the last handle's release unmaps the library. Under the leak checker it stays mapped: what its
// start-up code allocates is held by its globals, which the checker no longer sees once it is unmapped.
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
#define MEMORY_GAME_VPX_POINTER(name) decltype(&::name) name = nullptr;
    MEMORY_GAME_VPX_FUNCTIONS(MEMORY_GAME_VPX_POINTER)
#undef MEMORY_GAME_VPX_POINTER
};

// The library's functions, loaded on the first call while no one else holds them; it stays loaded while a
// returned handle lives and is unloaded with the last one. Null, with the reason in `error`, when the library
// or a function cannot be found.
std::shared_ptr<const Functions> Load(std::string& error);

// Starts loading the library on a thread of its own while the window opens; the first Load waits for it and
// takes it. Until then it stays loaded.
void LoadAhead();

// The file name Load opens (the shared library the game was built against). Tests name a library that is not
// there to see the game go on without a decoder.
std::string& LibraryName();

}  // namespace platform::vpx
