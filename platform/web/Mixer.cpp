// SDL_mixer linked in (the page's module, and the desktop on its static SDL): nothing to open or to load ahead.
#include "platform/sdl/Mixer.h"

#include <SDL_mixer.h>

namespace platform::mixer {

void LoadAhead() {}

const Functions* Load(std::string&) {
    static const Functions linked{&Mix_OpenAudio,   &Mix_CloseAudio,     &Mix_AllocateChannels, &Mix_LoadWAV_RW,
                                  &Mix_FreeChunk,   &Mix_GroupAvailable, &Mix_Volume,           &Mix_PlayChannelTimed,
                                  &Mix_HaltChannel, &Mix_MasterVolume,   &Mix_Playing};
    return &linked;
}

}  // namespace platform::mixer
