// SDL_ttf's functions the game calls: opened at run time on the desktop, on a thread of its own while SDL opens
// the window (SDL_ttf brings FreeType, HarfBuzz, GLib and half a dozen libraries more, which would otherwise all
// be loaded before the game starts), and linked in the browser build.
#pragma once

#include <SDL_ttf.h>

#include <string>

namespace platform::ttf {

struct Functions {
    decltype(&TTF_Init) Init;
    decltype(&TTF_Quit) Quit;
    decltype(&TTF_OpenFont) OpenFont;
    decltype(&TTF_CloseFont) CloseFont;
    decltype(&TTF_SetFontHinting) SetFontHinting;
    decltype(&TTF_SetFontSize) SetFontSize;
    decltype(&TTF_SizeUTF8) SizeUTF8;
    decltype(&TTF_FontLineSkip) FontLineSkip;
    decltype(&TTF_FontHeight) FontHeight;
    decltype(&TTF_RenderUTF8_Blended) RenderUTF8_Blended;
};

// Starts loading the library on a thread of its own (the desktop; nothing in the browser). Called by the back end
// before SDL_Init.
void LoadAhead();

// The functions, waiting for a load started ahead, and kept for the rest of the run; null, with the reason, when
// the library or one of its functions cannot be found.
const Functions* Load(std::string& error);

}  // namespace platform::ttf
