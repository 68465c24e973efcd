// The one file reader: each kind of file gives its JSON or the fault its callers tell apart.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/JsonFile.h"
#include "support/TestEngine.h"

namespace {

using Fault = engine::JsonFile::Fault;

TEST(JsonFile, GivesTheValueOrTellsAMissingFileFromTextThatIsNotJson) {
    testing_support::TempDir dir;
    // This text opens with the three bytes of a UTF-8 byte order mark, so its row gives
    // Fault::None only if they are skipped before parsing.
    std::ofstream(dir.Path() / "good.json") << "\xEF\xBB\xBF{\"a\": [1, 2]}";
    std::ofstream(dir.Path() / "bad.json") << "{\"a\": ";
    std::ofstream(dir.Path() / "empty.json") << "";
    // A folder shares the empty file's fault, NotJson, because it opens and gives no text;
    // Unreadable is kept for a path that cannot be opened.
    std::filesystem::create_directory(dir.Path() / "folder.json");
    const struct {
        const char* file;
        Fault fault;
    } cases[] = {{"good.json", Fault::None},
                 {"bad.json", Fault::NotJson},
                 {"empty.json", Fault::NotJson},
                 {"folder.json", Fault::NotJson},
                 {"missing.json", Fault::Unreadable}};
    for (const auto& c : cases) {
        const engine::JsonFile read = engine::ReadJsonFile(dir.Path() / c.file);
        EXPECT_EQ(read.fault, c.fault) << c.file;
        // The good file holds an object, so a null value here goes with a fault and cannot be
        // mistaken for what was read.
        EXPECT_EQ(read.json.is_null(), c.fault != Fault::None) << c.file;
    }
    EXPECT_EQ(engine::ReadJsonFile(dir.Path() / "good.json").json["a"][1], 2) << "a byte order mark is passed over";
    EXPECT_EQ(engine::ReadTextFile(dir.Path() / "folder.json"), "") << "a folder opens and reads as no text";
    EXPECT_FALSE(engine::ReadTextFile(dir.Path() / "missing.json"));
}

}  // namespace
