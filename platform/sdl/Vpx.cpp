// libvpx opened with dlopen while a decoder needs it, and closed with the last handle.
#include "platform/sdl/Vpx.h"

#include <thread>

#include "platform/sdl/Dlsym.h"

namespace platform::vpx {

namespace {

struct Loaded : Functions {
    void* handle = nullptr;
    ~Loaded() {
        if (handle) dlclose(handle);
    }
};

std::weak_ptr<const Functions>& Current() {
    static std::weak_ptr<const Functions> current;
    return current;
}

// The library being loaded ahead on a thread of its own, held until a decoder takes it.
struct Preloading {
    std::thread thread;
    std::shared_ptr<const Functions> functions;
    std::string error;
    ~Preloading() {
        if (thread.joinable()) thread.join();
    }
};

std::string& Name() {
    static std::string name = MEMORY_GAME_VPX_LIBRARY;
    return name;
}

Preloading& Preload() {
    // The name first: at exit it is destroyed after the preload's thread has been joined.
    Name();
    static Preloading preload;
    return preload;
}

std::shared_ptr<const Functions> Open(std::string& error) {
    auto loaded = std::make_shared<Loaded>();
    const std::string& name = Name();
    loaded->handle = OpenLibrary(name, RTLD_NOW | RTLD_LOCAL | (kUnloads ? 0 : RTLD_NODELETE), error);
    if (!loaded->handle) return nullptr;
#define MEMORY_GAME_VPX_RESOLVE(name)                    \
    if (!Resolve(loaded->handle, #name, loaded->name)) { \
        error = "no " #name " in " + Name();             \
        return nullptr;                                  \
    }
    MEMORY_GAME_VPX_FUNCTIONS(MEMORY_GAME_VPX_RESOLVE)
#undef MEMORY_GAME_VPX_RESOLVE
    return loaded;
}

}  // namespace

std::string& LibraryName() { return Name(); }

void LoadAhead() {
    Preloading& ahead = Preload();
    if (ahead.thread.joinable() || ahead.functions || !Current().expired()) return;
    ahead.thread = std::thread([&ahead] { ahead.functions = Open(ahead.error); });
}

std::shared_ptr<const Functions> Load(std::string& error) {
    if (auto current = Current().lock()) return current;
    Preloading& ahead = Preload();
    if (ahead.thread.joinable()) ahead.thread.join();
    std::shared_ptr<const Functions> functions = std::move(ahead.functions);
    ahead.functions.reset();
    if (!functions) functions = Open(error);
    Current() = functions;
    return functions;
}

}  // namespace platform::vpx
