// Opening SDL_ttf: dlopen, ahead on a thread of its own (the page links it: platform/web/Ttf.cpp).
#include "platform/sdl/Ttf.h"

#include <dlfcn.h>

#include "platform/sdl/Dlsym.h"

namespace platform::ttf {

namespace {

constexpr const char* kLibrary = "libSDL2_ttf-2.0.so.0";

bool Open(Functions& f, std::string& error) {
    // Kept open for the rest of the run, as the fonts are.
    void* library = OpenLibrary(kLibrary, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE, error);
    if (!library) return false;
#define MEMORY_GAME_TTF(name)                                 \
    if (!Resolve(library, "TTF_" #name, f.name)) {            \
        error = std::string(kLibrary) + " has no TTF_" #name; \
        return false;                                         \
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
    return true;
}

LibraryAhead<Functions>& Library() {
    static LibraryAhead<Functions> library(&Open);
    return library;
}

}  // namespace

void LoadAhead() { Library().Start(); }

const Functions* Load(std::string& error) { return Library().Get(error); }

}  // namespace platform::ttf
