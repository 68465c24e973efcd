// SDL_ttf linked in (the page's module, and the desktop on its static SDL): nothing to open or to load ahead.
#include "platform/sdl/Ttf.h"

namespace platform::ttf {

void LoadAhead() {}

const Functions* Load(std::string&) {
    static const Functions linked{
        &TTF_Init,        &TTF_Quit,     &TTF_OpenFont,     &TTF_CloseFont,  &TTF_SetFontHinting,
        &TTF_SetFontSize, &TTF_SizeUTF8, &TTF_FontLineSkip, &TTF_FontHeight, &TTF_RenderUTF8_Blended};
    return &linked;
}

}  // namespace platform::ttf
