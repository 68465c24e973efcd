// Where the game's two faces (DejaVu Sans, regular and bold) are: the desktop's file system (FontFiles.cpp
// here) or the fonts packed with the site (platform/web/FontFiles.cpp).
#pragma once

#include <string>

namespace platform {

// The two faces where this build knows they are; false (both left empty) when they are not there.
bool KnownFonts(std::string& regular, std::string& bold);
// The two faces by asking the system, with the families found so a substitute can be reported; false, with
// why, when the system cannot be asked.
bool FindFonts(std::string& regular, std::string& regularFamily, std::string& bold, std::string& boldFamily,
               std::string& error);

}  // namespace platform
