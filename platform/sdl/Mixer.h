// SDL_mixer's functions the game calls, opened at run time on the desktop (its decoders pull in dozens of
// libraries, which would otherwise be loaded before the first frame) and linked in the browser build.
#pragma once

#include <SDL.h>

#include <string>

struct Mix_Chunk;

namespace platform::mixer {

struct Functions {
    int (*OpenAudio)(int frequency, Uint16 format, int channels, int chunkSize);
    void (*CloseAudio)();
    int (*AllocateChannels)(int channels);
    Mix_Chunk* (*LoadWAV_RW)(SDL_RWops* source, int freeSource);
    void (*FreeChunk)(Mix_Chunk* chunk);
    int (*GroupAvailable)(int tag);
    int (*Volume)(int channel, int volume);
    int (*PlayChannelTimed)(int channel, Mix_Chunk* chunk, int loops, int ticks);
    int (*HaltChannel)(int channel);
    int (*MasterVolume)(int volume);
    int (*Playing)(int channel);
};

// Starts loading the library on a thread of its own (the desktop; nothing in the browser). Called by the back end
// before SDL_Init, so that the sound can open soon after the first frame without holding up the next.
void LoadAhead();

// The functions, waiting for a load started ahead, and kept for the rest of the run; null, with the reason, when
// the library or one of its functions cannot be found.
const Functions* Load(std::string& error);

}  // namespace platform::mixer
