// The desktop's fonts: where Debian puts them, else through fontconfig, opened only when needed.
#include "platform/sdl/FontFiles.h"

#include <dlfcn.h>
#include <fontconfig/fontconfig.h>
#include <unistd.h>

#include "platform/sdl/Dlsym.h"

namespace platform {

// Where Debian's fonts-dejavu-core puts the two faces: found there, fontconfig (whose start reads dozens of
// configuration files) is not needed.
bool KnownFonts(std::string& regular, std::string& bold) {
    const char* const folder = "/usr/share/fonts/truetype/dejavu/";
    regular = std::string(folder) + "DejaVuSans.ttf";
    bold = std::string(folder) + "DejaVuSans-Bold.ttf";
    if (access(regular.c_str(), R_OK) == 0 && access(bold.c_str(), R_OK) == 0) return true;
    regular.clear();
    bold.clear();
    return false;
}

namespace {

// fontconfig's functions, opened only where the fonts are not where Debian puts them: it, FreeType and expat
// would otherwise all load with the game.
struct Fontconfig {
    decltype(&FcInit) Init;
    decltype(&FcFini) Fini;
    decltype(&FcNameParse) NameParse;
    decltype(&FcConfigSubstitute) ConfigSubstitute;
    decltype(&FcDefaultSubstitute) DefaultSubstitute;
    decltype(&FcFontMatch) FontMatch;
    decltype(&FcPatternGetString) PatternGetString;
    decltype(&FcPatternDestroy) PatternDestroy;
};

bool OpenFontconfig(Fontconfig& fc, std::string& error) {
    constexpr const char* kLibrary = "libfontconfig.so.1";
    void* library = OpenLibrary(kLibrary, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE, error);
    if (!library) return false;
    if (Resolve(library, "FcInit", fc.Init) && Resolve(library, "FcFini", fc.Fini) &&
        Resolve(library, "FcNameParse", fc.NameParse) && Resolve(library, "FcConfigSubstitute", fc.ConfigSubstitute) &&
        Resolve(library, "FcDefaultSubstitute", fc.DefaultSubstitute) &&
        Resolve(library, "FcFontMatch", fc.FontMatch) && Resolve(library, "FcPatternGetString", fc.PatternGetString) &&
        Resolve(library, "FcPatternDestroy", fc.PatternDestroy))
        return true;
    error = std::string(kLibrary) + " lacks a function the game calls";
    return false;
}

// The file of the best match for `pattern` ("DejaVu Sans:bold"); empty if fontconfig finds none. The family
// found is returned too, so a substitute can be reported.
std::string FindFont(const Fontconfig& fc, const char* pattern, std::string& family) {
    FcPattern* wanted = fc.NameParse(reinterpret_cast<const FcChar8*>(pattern));
    if (!wanted) return {};
    fc.ConfigSubstitute(nullptr, wanted, FcMatchPattern);
    fc.DefaultSubstitute(wanted);
    FcResult result = FcResultNoMatch;
    FcPattern* match = fc.FontMatch(nullptr, wanted, &result);
    std::string file;
    if (match) {
        FcChar8* value = nullptr;
        if (fc.PatternGetString(match, FC_FILE, 0, &value) == FcResultMatch) file = reinterpret_cast<char*>(value);
        if (fc.PatternGetString(match, FC_FAMILY, 0, &value) == FcResultMatch) family = reinterpret_cast<char*>(value);
        fc.PatternDestroy(match);
    }
    fc.PatternDestroy(wanted);
    return file;
}

}  // namespace

// The regular and bold faces through fontconfig; false, with why, when it cannot be started.
bool FindFonts(std::string& regular, std::string& regularFamily, std::string& bold, std::string& boldFamily,
               std::string& error) {
    Fontconfig fc{};
    if (!OpenFontconfig(fc, error)) return false;
    if (!fc.Init()) {
        error = "cannot start fontconfig";
        return false;
    }
    regular = FindFont(fc, "DejaVu Sans", regularFamily);
    bold = FindFont(fc, "DejaVu Sans:bold", boldFamily);
    fc.Fini();  // only the two file names are needed from here on
    return true;
}

}  // namespace platform
