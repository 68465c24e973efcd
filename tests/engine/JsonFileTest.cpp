// The one file reader: each kind of file gives its JSON or the fault its callers tell apart.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/JsonFile.h"
#include "support/TestEngine.h"

namespace {

using Fault = engine::JsonFile::Fault;

TEST(JsonFile, GivesTheValueOrTellsAMissingFileFromTextThatIsNotJson) {
    testing_support::TempDir dir;
    std::ofstream(dir.Path() / "good.json") << "\xEF\xBB\xBF{\"a\": [1, 2]}";
    std::ofstream(dir.Path() / "bad.json") << "{\"a\": ";
    std::ofstream(dir.Path() / "empty.json") << "";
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
        EXPECT_EQ(read.Value().is_null(), c.fault != Fault::None) << c.file;
    }
    EXPECT_EQ(engine::ReadJsonFile(dir.Path() / "good.json").Value()["a"][1], 2) << "a byte order mark is passed over";
    EXPECT_EQ(engine::ReadTextFile(dir.Path() / "folder.json"), "") << "a folder opens and reads as no text";
    EXPECT_FALSE(engine::ReadTextFile(dir.Path() / "missing.json"));
}

// A file is parsed once while it is unchanged; a file written again, even at once and at the same size (its
// times may then not move), is read again.
TEST(JsonFile, AnUnchangedFileGivesTheSameDocumentAndAChangedOneIsReadAgain) {
    testing_support::TempDir dir;
    const std::filesystem::path file = dir.Path() / "level.json";
    std::ofstream(file) << "{\"moves\": 10}";
    const engine::JsonFile first = engine::ReadJsonFile(file);
    ASSERT_EQ(first.fault, Fault::None);
    EXPECT_EQ(engine::ReadJsonFile(file).document, first.document) << "parsed once";
    std::ofstream(file) << "{\"moves\": 12}";
    const engine::JsonFile edited = engine::ReadJsonFile(file);
    EXPECT_EQ(edited.Value()["moves"], 12);
    EXPECT_EQ(first.Value()["moves"], 10) << "a document already handed out stays as it was";
    std::ofstream(file) << "{\"moves\": ";
    EXPECT_EQ(engine::ReadJsonFile(file).fault, Fault::NotJson);
    std::filesystem::remove(file);
    EXPECT_EQ(engine::ReadJsonFile(file).fault, Fault::Unreadable);
    std::ofstream(file) << "{\"moves\": 14}";
    EXPECT_EQ(engine::ReadJsonFile(file).Value()["moves"], 14);
}

}  // namespace
