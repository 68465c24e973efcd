// Opening SDL_mixer: dlopen, ahead on a thread of its own (the page links it: platform/web/Mixer.cpp).
#include "platform/sdl/Mixer.h"

#include <SDL_mixer.h>
#include <dlfcn.h>

#include "platform/sdl/Dlsym.h"

namespace platform::mixer {

namespace {

constexpr const char* kLibrary = "libSDL2_mixer-2.0.so.0";

bool Open(Functions& f, std::string& error) {
    // Kept open for the rest of the run: the mixer's thread and decoders live as long as the output.
    void* library = OpenLibrary(kLibrary, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE, error);
    if (!library) return false;
#define MEMORY_GAME_MIXER(name)                                           \
    if (!Resolve<decltype(&Mix_##name)>(library, "Mix_" #name, f.name)) { \
        error = std::string(kLibrary) + " has no Mix_" #name;             \
        return false;                                                     \
    }
    MEMORY_GAME_MIXER(OpenAudio)
    MEMORY_GAME_MIXER(CloseAudio)
    MEMORY_GAME_MIXER(AllocateChannels)
    MEMORY_GAME_MIXER(LoadWAV_RW)
    MEMORY_GAME_MIXER(FreeChunk)
    MEMORY_GAME_MIXER(GroupAvailable)
    MEMORY_GAME_MIXER(Volume)
    MEMORY_GAME_MIXER(PlayChannelTimed)
    MEMORY_GAME_MIXER(HaltChannel)
    MEMORY_GAME_MIXER(MasterVolume)
    MEMORY_GAME_MIXER(Playing)
#undef MEMORY_GAME_MIXER
    return true;
}

LibraryAhead<Functions>& Library() {
    static LibraryAhead<Functions> library(&Open);
    return library;
}

}  // namespace

void LoadAhead() { Library().Start(); }

const Functions* Load(std::string& error) { return Library().Get(error); }

}  // namespace platform::mixer
