// The page's fonts: the two faces packed with the site, cut down to the characters the game's texts use. There
// is no system to ask.
#include "platform/sdl/FontFiles.h"

namespace platform {

bool KnownFonts(std::string& regular, std::string& bold) {
    regular = "/fonts/DejaVuSans.ttf";
    bold = "/fonts/DejaVuSans-Bold.ttf";
    return true;
}

bool FindFonts(std::string&, std::string&, std::string&, std::string&, std::string& error) {
    error = "the page has no fonts but its own";
    return false;
}

}  // namespace platform
