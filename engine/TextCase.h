// Culture-aware upper-casing of UTF-8 text (accents kept: "ç" becomes "Ç").
#pragma once

#include <string>
#include <string_view>

namespace engine {

// `locale` is a culture name such as "pt_BR" or "en_US"; an empty name uses the root rules.
std::string ToUpper(std::string_view utf8, std::string_view locale);

}  // namespace engine
