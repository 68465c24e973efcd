// Upper-casing through ICU.
#include "engine/TextCase.h"

#include <cstdint>

#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace engine {

std::string ToUpper(std::string_view utf8, std::string_view locale) {
    icu::UnicodeString text =
        icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<std::int32_t>(utf8.size())));
    text.toUpper(icu::Locale(std::string(locale).c_str()));
    std::string result;
    text.toUTF8String(result);
    return result;
}

}  // namespace engine
