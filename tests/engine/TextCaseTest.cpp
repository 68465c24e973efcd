// Tests of upper-casing: ASCII text taken straight, and the cultures and texts that need ICU's rules.
#include <gtest/gtest.h>

#include <string>

#include "engine/TextCase.h"

namespace engine {
namespace {

struct UpperCase {
    std::string text;
    std::string locale;
    std::string upper;
};

// Both paths give ICU's answer: the ASCII one for plain text outside the cultures with a dotted capital I,
// ICU for everything else (accents, expansions, bytes that are not UTF-8).
TEST(TextCase, UpperCasesAsIcuDoesInEveryCulture) {
    const UpperCase cases[] = {
        {"Level 7: play!", "en_US", "LEVEL 7: PLAY!"},
        {"istanbul", "pt_BR", "ISTANBUL"},
        {"", "en_US", ""},
        {std::string("a\0b", 3), "en_US", std::string("A\0B", 3)},
        {"istanbul", "tr_TR", "\u0130STANBUL"},
        {"istanbul", "Tr_tr", "\u0130STANBUL"},
        {"istanbul", "az", "\u0130STANBUL"},
        {"a\u00e7\u00e3o n\u00edveis", "pt_BR", "A\u00c7\u00c3O N\u00cdVEIS"},
        {"stra\u00dfe", "de_DE", "STRASSE"},
        {"\ufb03", "", "FFI"},
        {"bad \xff byte", "en_US", "BAD \ufffd BYTE"},
    };
    for (const UpperCase& c : cases) EXPECT_EQ(ToUpper(c.text, c.locale), c.upper) << c.text << " in " << c.locale;
}

}  // namespace
}  // namespace engine
