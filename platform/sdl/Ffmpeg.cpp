// FFmpeg's libraries opened with dlopen while a decoder needs them, and closed with the last handle.
#include "platform/sdl/Ffmpeg.h"

#include <dlfcn.h>

#include <array>
#include <thread>

namespace platform::ffmpeg {

namespace {

// Opens FFmpeg's four libraries, fills a table of their functions and shares it as a handle whose
// last release closes them again. Load hands out the table that Current still sees, else takes the
// one LoadAhead's thread made, else calls Open itself. Current holds a weak pointer, so it keeps
// nothing loaded. The enumerators index both the names and the handles, so their order must match
// the list in Names.
enum Library { avutil, swscale, avcodec, avformat, kLibraries };

struct Loaded : Functions {
    std::array<void*, kLibraries> handles{};
    ~Loaded() {
        // Reverse order closes avformat and avcodec before the avutil they depend on. After an
        // Open that failed halfway, the handles not reached are still null and are skipped.
        for (auto it = handles.rbegin(); it != handles.rend(); ++it)
            if (*it) dlclose(*it);
    }
};

std::weak_ptr<const Functions>& Current() {
    static std::weak_ptr<const Functions> current;
    return current;
}

// Libraries being loaded ahead on a thread of their own, held until a decoder takes them.
struct Preloading {
    std::thread thread;
    std::shared_ptr<const Functions> functions;
    std::string error;
    ~Preloading() {
        if (thread.joinable()) thread.join();
    }
};

std::vector<std::string>& Names() {
    static std::vector<std::string> names = {
        "libavutil.so." + std::to_string(LIBAVUTIL_VERSION_MAJOR),
        "libswscale.so." + std::to_string(LIBSWSCALE_VERSION_MAJOR),
        "libavcodec.so." + std::to_string(LIBAVCODEC_VERSION_MAJOR),
        "libavformat.so." + std::to_string(LIBAVFORMAT_VERSION_MAJOR),
    };
    return names;
}

Preloading& Preload() {
    // The names first: at exit they are destroyed after the preload's thread has been joined.
    Names();
    static Preloading preload;
    return preload;
}

std::shared_ptr<const Functions> Open(std::string& error);

}  // namespace

std::vector<std::string>& LibraryNames() { return Names(); }

void LoadAhead() {
    Preloading& ahead = Preload();
    // The thread is tested first: while it is joinable it may still be writing `functions`, which
    // only a join makes fit to read.
    if (ahead.thread.joinable() || ahead.functions || !Current().expired()) return;
    ahead.thread = std::thread([&ahead] { ahead.functions = Open(ahead.error); });
}

std::shared_ptr<const Functions> Load(std::string& error) {
    if (auto current = Current().lock()) return current;
    Preloading& ahead = Preload();
    if (ahead.thread.joinable()) ahead.thread.join();
    std::shared_ptr<const Functions> functions = std::move(ahead.functions);
    ahead.functions.reset();
    // Also reached when the preload failed: this second try puts the reason in the caller's
    // `error`.
    if (!functions) functions = Open(error);
    Current() = functions;
    return functions;
}

namespace {

std::shared_ptr<const Functions> Open(std::string& error) {
    auto loaded = std::make_shared<Loaded>();
    const std::vector<std::string>& names = LibraryNames();
    for (int i = 0; i < kLibraries; ++i) {
        const std::string& name = i < static_cast<int>(names.size()) ? names[i] : std::string();
        loaded->handles[i] = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL | (kUnloads ? 0 : RTLD_NODELETE));
        // Returning drops `loaded`, whose destructor closes the libraries opened so far.
        if (!loaded->handles[i]) {
            const char* why = dlerror();
            error = "cannot load " + name + (why ? std::string(" (") + why + ")" : std::string());
            return nullptr;
        }
    }
// `library` serves as an index and `name` as both member and symbol.
#define MEMORY_GAME_FFMPEG_RESOLVE(library, name)                                                    \
    loaded->name = reinterpret_cast<decltype(loaded->name)>(dlsym(loaded->handles[library], #name)); \
    if (!loaded->name) {                                                                             \
        error = "no " #name " in " + names[library];                                                 \
        return nullptr;                                                                              \
    }
    MEMORY_GAME_FFMPEG_FUNCTIONS(MEMORY_GAME_FFMPEG_RESOLVE)
#undef MEMORY_GAME_FFMPEG_RESOLVE
    return loaded;
}

}  // namespace

}  // namespace platform::ffmpeg
