// The game's JSON reader against nlohmann's parser: the same value, of the same number types, for every text
// it accepts, and the same refusals.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/JsonFile.h"

namespace {

using engine::Json;

// Whether two values are equal with every number of the same kind: nlohmann's == takes 1, 1u and 1.0 as equal.
bool Same(const Json& a, const Json& b) {
    if (a.type() != b.type()) return false;
    if (a.is_object()) {
        if (a.size() != b.size()) return false;
        for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib)
            if (ia.key() != ib.key() || !Same(*ia, *ib)) return false;
        return true;
    }
    if (a.is_array()) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!Same(a[i], b[i])) return false;
        return true;
    }
    return a.dump() == b.dump();
}

void ExpectAsNlohmann(const std::string& text) {
    const Json reference = Json::parse(text, nullptr, false);
    const std::optional<Json> read = engine::ParseJson(text);
    ASSERT_EQ(read.has_value(), !reference.is_discarded()) << text;
    if (read) {
        EXPECT_TRUE(Same(*read, reference)) << text << "\nread " << read->dump() << "\nnot " << reference.dump();
    }
}

TEST(JsonParse, ReadsValuesAsNlohmannDoes) {
    const char* const texts[] = {
        "null",
        "true",
        "false",
        " \t\r\n[ ]\n",
        "{}",
        "[[], {}, [[[]]]]",
        "\xEF\xBB\xBF{\"a\": 1}",
        R"({"b": 1, "a": [true, null, "x"], "c": {"d": -2}})",
        R"({"k": 1, "k": [2], "k": "last"})",
        // numbers: unsigned, signed, double, and whole numbers beyond 64 bits as doubles
        "0",
        "-0",
        "-0.0",
        "7",
        "-7",
        "1.5",
        "-1.25e-3",
        "1E2",
        "1e+2",
        "2.5E-2",
        "18446744073709551615",
        "18446744073709551616",
        "-9223372036854775808",
        "-9223372036854775809",
        "123456789012345678901234567890",
        "0.1",
        "3.141592653589793238462643383279",
        "1e-400",
        "4.9e-324",
        "1.7976931348623157e308",
        // texts: escapes, surrogate pairs, UTF-8 of each length, a NUL by escape
        R"("plain")",
        R"("\" \\ \/ \b \f \n \r \t")",
        R"("\u0041\u00e9\u20AC\ud83d\ude00")",
        R"("\u0000")",
        "\"\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \x7F\"",
        "\"\xED\x9F\xBF \xEE\x80\x80 \xF4\x8F\xBF\xBF\"",
        "\"a longer text than the short-string buffer holds, twice over\"",
        // refused: structure
        "",
        " ",
        "{",
        "[",
        "]",
        "[1,]",
        "[,1]",
        "{\"a\"}",
        "{\"a\":}",
        "{\"a\":1,}",
        "{a:1}",
        "{1:2}",
        "[1 2]",
        "[1]]",
        "{}{}",
        "1 2",
        "nul",
        "truex",
        "True",
        "'a'",
        "\xEF\xBB{}",
        "\xEF\xBB\xBF",
        // refused: numbers
        "-",
        "+1",
        "01",
        "-01",
        "1.",
        ".5",
        "1e",
        "1e+",
        "0x10",
        "1e400",
        "-1e400",
        "NaN",
        "Infinity",
        // refused: texts
        "\"open",
        "\"a\nb\"",
        "\"\x01\"",
        "\"\\x\"",
        "\"\\u12\"",
        "\"\\u12G4\"",
        "\"\\ud83d\"",
        "\"\\ud83d\\u0041\"",
        "\"\\ude00\"",
        "\"\\ud83dx\"",
        "\"\x80\"",
        "\"\xC1\xBF\"",
        "\"\xC3\"",
        "\"\xE0\x9F\x80\"",
        "\"\xED\xA0\x80\"",
        "\"\xF0\x8F\xBF\xBF\"",
        "\"\xF4\x90\x80\x80\"",
        "\"\xF5\x80\x80\x80\"",
        "\"\xFF\"",
        "\"\xE2\x82\"",
    };
    for (const char* text : texts) ExpectAsNlohmann(text);
    // NUL bytes: one after the value ends the text; one anywhere else is refused
    using namespace std::string_literals;
    for (const std::string& text : {"[1]\0"s, "[1] \0x"s, "\0"s, "[1,\0]"s, "\"a\0b\""s, "{\"a\"\0:1}"s})
        ExpectAsNlohmann(text);
}

TEST(JsonParse, NestsAsDeepAsTheTextGoes) {
    constexpr int kDepth = 200000;  // far past what a call per level could take on the stack
    const std::optional<Json> read = engine::ParseJson(std::string(kDepth, '[') + std::string(kDepth, ']'));
    ASSERT_TRUE(read);
    int depth = 0;
    for (const Json* level = &*read; !level->empty(); level = &(*level)[0]) ++depth;
    EXPECT_EQ(depth, kDepth - 1);
    EXPECT_FALSE(engine::ParseJson(std::string(kDepth, '[') + std::string(kDepth - 1, ']')));
}

TEST(JsonParse, ReadsEveryShippedJsonFileAsNlohmannDoes) {
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(MEMORY_GAME_ASSETS_DIR)) {
        if (entry.path().extension() != ".json") continue;
        ExpectAsNlohmann(*engine::ReadTextFile(entry.path()));
        ++files;
    }
    EXPECT_GT(files, 30);
}

}  // namespace
