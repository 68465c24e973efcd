// Upper-casing in the browser: String.toLocaleUpperCase with the device's culture ("ç" becomes "Ç").
#include "engine/TextCase.h"

#include <emscripten.h>

#include <cstdlib>

namespace {

// The browser-side JavaScript below keeps its own layout.
// clang-format off
// A new UTF-8 copy of the upper-cased text, freed by the caller.
EM_JS(char*, UpperCaseInBrowser, (const char* text, int length, const char* locale), {
    const source = UTF8ToString(text, length);
    const culture = UTF8ToString(locale).replace(/_/g, "-");
    let upper;
    try {
        upper = culture ? source.toLocaleUpperCase(culture) : source.toUpperCase();
    } catch (e) {
        upper = source.toUpperCase();  // a culture name the browser does not know
    }
    const size = lengthBytesUTF8(upper) + 1;
    const result = _malloc(size);
    stringToUTF8(upper, result, size);
    return result;
});
// clang-format on

}  // namespace

namespace engine {

std::string ToUpper(std::string_view utf8, std::string_view locale) {
    const std::string text(utf8), culture(locale);
    char* upper = UpperCaseInBrowser(text.data(), static_cast<int>(text.size()), culture.c_str());
    std::string result(upper);
    std::free(upper);
    return result;
}

}  // namespace engine
