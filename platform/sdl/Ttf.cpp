// Opening SDL_ttf: dlopen on the desktop, ahead on a thread of its own; the linked functions in the browser.
#include "platform/sdl/Ttf.h"

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>

#include <thread>

#include "platform/sdl/Dlsym.h"
#endif

namespace platform::ttf {

#ifdef __EMSCRIPTEN__
void LoadAhead() {}

const Functions* Load(std::string&) {
    static const Functions linked{
        &TTF_Init,        &TTF_Quit,     &TTF_OpenFont,     &TTF_CloseFont,  &TTF_SetFontHinting,
        &TTF_SetFontSize, &TTF_SizeUTF8, &TTF_FontLineSkip, &TTF_FontHeight, &TTF_RenderUTF8_Blended};
    return &linked;
}
#else
namespace {

constexpr const char* kLibrary = "libSDL2_ttf-2.0.so.0";

struct Opened {
    Functions functions{};
    bool ok = false;
    std::string error;
};

Opened Open() {
    Opened opened;
    // Kept open for the rest of the run, as the fonts are.
    void* library = OpenLibrary(kLibrary, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE, opened.error);
    if (!library) return opened;
    Functions& f = opened.functions;
#define MEMORY_GAME_TTF(name)                                        \
    if (!Resolve(library, "TTF_" #name, f.name)) {                   \
        opened.error = std::string(kLibrary) + " has no TTF_" #name; \
        return opened;                                               \
    }
    MEMORY_GAME_TTF(Init)
    MEMORY_GAME_TTF(Quit)
    MEMORY_GAME_TTF(OpenFont)
    MEMORY_GAME_TTF(CloseFont)
    MEMORY_GAME_TTF(SetFontHinting)
    MEMORY_GAME_TTF(SetFontSize)
    MEMORY_GAME_TTF(SizeUTF8)
    MEMORY_GAME_TTF(FontLineSkip)
    MEMORY_GAME_TTF(FontHeight)
    MEMORY_GAME_TTF(RenderUTF8_Blended)
#undef MEMORY_GAME_TTF
    opened.ok = true;
    return opened;
}

// The load started ahead, and then what it found, for the rest of the run.
struct Loading {
    std::thread thread;
    bool started = false;
    Opened opened;
    ~Loading() {
        if (thread.joinable()) thread.join();
    }
};

Loading& State() {
    static Loading loading;
    return loading;
}

}  // namespace

void LoadAhead() {
    Loading& loading = State();
    if (loading.started) return;
    loading.started = true;
    loading.thread = std::thread([&loading] { loading.opened = Open(); });
}

const Functions* Load(std::string& error) {
    Loading& loading = State();
    if (loading.thread.joinable()) loading.thread.join();
    if (!loading.started) {
        loading.started = true;
        loading.opened = Open();
    }
    if (!loading.opened.ok) {
        error = loading.opened.error;
        return nullptr;
    }
    return &loading.opened.functions;
}
#endif

}  // namespace platform::ttf
