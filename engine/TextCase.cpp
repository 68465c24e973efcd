// Upper-casing: ASCII text directly where ICU would give the same, anything else through ICU's C functions,
// whose library is opened on the first text that needs it.
#include "engine/TextCase.h"

#include <dlfcn.h>
#include <unicode/ustring.h>
#include <unicode/uversion.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/Log.h"

// The name a macro stands for, as text: ICU's functions carry its version in their names (u_strToUpper_72).
#define MEMORY_GAME_TEXT_OF(x) #x
#define MEMORY_GAME_NAME_OF(x) MEMORY_GAME_TEXT_OF(x)

namespace engine {

namespace {

constexpr UChar32 kReplacement = 0xFFFD;  // for bytes that are not UTF-8, as ICU's own string class reads them

struct Icu {
    decltype(&u_strFromUTF8WithSub) fromUtf8 = nullptr;
    decltype(&u_strToUpper) toUpper = nullptr;
    decltype(&u_strToUTF8WithSub) toUtf8 = nullptr;
};

// The library stays open for the rest of the run; none when it cannot be opened (one information line).
const Icu* OpenIcu() {
    static const Icu icu = [] {
        const std::string name = "libicuuc.so." MEMORY_GAME_NAME_OF(U_ICU_VERSION_MAJOR_NUM);
        Icu found;
        void* library = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (library) {
            found.fromUtf8 =
                reinterpret_cast<decltype(found.fromUtf8)>(dlsym(library, MEMORY_GAME_NAME_OF(u_strFromUTF8WithSub)));
            found.toUpper =
                reinterpret_cast<decltype(found.toUpper)>(dlsym(library, MEMORY_GAME_NAME_OF(u_strToUpper)));
            found.toUtf8 =
                reinterpret_cast<decltype(found.toUtf8)>(dlsym(library, MEMORY_GAME_NAME_OF(u_strToUTF8WithSub)));
        }
        if (!found.fromUtf8 || !found.toUpper || !found.toUtf8) {
            const char* why = library ? nullptr : dlerror();
            Log::Info("cannot load upper-casing from " + name + (why ? std::string(" (") + why + ")" : "") +
                      ": only the letters a to z are upper-cased");
            found = {};
        }
        return found;
    }();
    return icu.toUpper ? &icu : nullptr;
}

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Turkish and Azerbaijani upper-case "i" as dotted capital I; every other culture upper-cases the letters a to
// z as ASCII, and leaves the other ASCII characters as they are.
bool DottedCapitalI(std::string_view locale) {
    std::string language(locale.substr(0, locale.find_first_of("_-@.")));
    std::transform(language.begin(), language.end(), language.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return language == "tr" || language == "tur" || language == "az" || language == "aze";
}

std::string AsciiUpper(std::string_view text) {
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

// The text through ICU; the text as given if ICU refuses it.
std::string IcuUpper(const Icu& icu, std::string_view utf8, const std::string& locale) {
    UErrorCode status = U_ZERO_ERROR;
    std::u16string text(utf8.size(), u'\0');  // UTF-16 never needs more units than UTF-8 has bytes
    std::int32_t length = 0;
    icu.fromUtf8(text.data(), static_cast<std::int32_t>(text.size()), &length, utf8.data(),
                 static_cast<std::int32_t>(utf8.size()), kReplacement, nullptr, &status);
    if (U_FAILURE(status)) return std::string(utf8);
    text.resize(static_cast<std::size_t>(length));

    std::u16string upper(text.size(), u'\0');
    for (int attempt = 0; attempt < 2; ++attempt) {  // a second time at the size the first one asked for
        status = U_ZERO_ERROR;
        length = icu.toUpper(upper.data(), static_cast<std::int32_t>(upper.size()), text.data(),
                             static_cast<std::int32_t>(text.size()), locale.c_str(), &status);
        if (status != U_BUFFER_OVERFLOW_ERROR) break;
        upper.resize(static_cast<std::size_t>(length));
    }
    if (U_FAILURE(status)) return std::string(utf8);
    upper.resize(static_cast<std::size_t>(length));

    std::string result(upper.size() * 3, '\0');  // at most 3 bytes for each UTF-16 unit
    status = U_ZERO_ERROR;
    icu.toUtf8(result.data(), static_cast<std::int32_t>(result.size()), &length, upper.data(),
               static_cast<std::int32_t>(upper.size()), kReplacement, nullptr, &status);
    if (U_FAILURE(status)) return std::string(utf8);
    result.resize(static_cast<std::size_t>(length));
    return result;
}

}  // namespace

std::string ToUpper(std::string_view utf8, std::string_view locale) {
    if (IsAscii(utf8) && !DottedCapitalI(locale)) return AsciiUpper(utf8);
    const Icu* icu = OpenIcu();
    if (!icu) return AsciiUpper(utf8);
    return IcuUpper(*icu, utf8, std::string(locale));
}

}  // namespace engine
