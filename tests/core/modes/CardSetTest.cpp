// Card sets: the game's own sets read, and each faulty file refused with one line naming it while the others load.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/TempAssets.h"
#include "core/modes/CardSet.h"
#include "engine/Log.h"

namespace {

// Reads card sets through an asset store and checks what comes out: faces, texts, pictures and
// sounds of the real sets, then small sets written to a temporary assets folder. LoadCardSets
// drops a faulty set and logs why, ReadCardSet fills a single set, and CardSetProblem returns a
// message that is empty when nothing is wrong. The last is stricter about sounds, as it looks into
// the file where ReadCardSet accepts it. Each case gets its own folder and store, so none sees
// another's files.
TEST(CardSetTest, TheGamesSetsLoadWithPairsOfEqualAndOfDifferentFaces) {
    engine::LogCapture log;
    engine::AssetStore store(MEMORY_GAME_ASSETS_DIR);
    const std::vector<CardSet> sets = LoadCardSets(store);
    ASSERT_EQ(sets.size(), 8u);
    EXPECT_TRUE(log.Messages(engine::LogLevel::Error).empty());
    EXPECT_EQ(sets[0].file, "cardsets/numbers.json");
    EXPECT_EQ(sets[0].Name(Idiomas::PORTUGUES), "Números");
    EXPECT_EQ(sets[0].pairs[5].first.Text(Idiomas::INGLES), "2 + 5");
    EXPECT_EQ(sets[0].pairs[5].second.Text(Idiomas::PORTUGUES), "7");
    EXPECT_EQ(sets[0].pairs[5].first.picture, nullptr);
    // A one-face pair shows the same picture on both cards.
    EXPECT_EQ(sets[1].file, "cardsets/shapes.json");
    EXPECT_EQ(sets[1].pairs.size(), 24u);
    // The sprites are compared by address: both cards must hold the same sprite object, not two
    // loaded copies. The null check that follows keeps two missing pictures from passing as equal.
    EXPECT_EQ(sets[1].pairs[0].first.picture, sets[1].pairs[0].second.picture);
    ASSERT_NE(sets[1].pairs[0].first.picture, nullptr);
    // Words in the player's language; no language reads English.
    const CardFace& word = sets[2].pairs[3].second;
    EXPECT_EQ(word.Text(Idiomas::INGLES), "star");
    EXPECT_EQ(word.Text(Idiomas::PORTUGUES), "estrela");
    EXPECT_EQ(word.Text(Idiomas::_chaveInicial), "star");
    // Two sets naming one picture get one sprite from the store, so the address matches across
    // sets too.
    EXPECT_EQ(sets[2].pairs[3].first.picture, sets[1].pairs[3].first.picture);
    // The set played by ear: each face has its sound and its spoken name, and no word drawn on it.
    EXPECT_EQ(sets[7].file, "cardsets/sounds.json");
    const CardFace& bell = sets[7].pairs[6].first;
    ASSERT_NE(bell.sound, nullptr);
    EXPECT_EQ(bell.sound->Path(), "sounds/instrument_bell.wav");
    // Index 1 of a face's names and texts is Portuguese, index 0 English.
    EXPECT_EQ(bell.name[1], "sino");
    EXPECT_TRUE(bell.text[0].empty());
    EXPECT_EQ(sets[7].pairs[6].second.sound, bell.sound);
    EXPECT_EQ(sets[0].pairs[0].first.sound, nullptr);
}

// The header of a WAV file whose samples were cut off: a format, and a data chunk with nothing in it.
std::string CutWav() {
    std::string wav = "RIFF";
    // Writes the low byte first, as WAV sizes are stored: 136 becomes 88 00 00 00 in hex.
    auto le32 = [&wav](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) wav += static_cast<char>(v >> (8 * i) & 0xff);
    };
    // The RIFF size counts what follows its own field: 4 for "WAVE", 24 for the format chunk with
    // its header, 8 for the data header and 100 for the samples, 136 in all.
    le32(36 + 100);
    wav += "WAVEfmt ";
    le32(16);
    // The explicit length is needed because the bytes contain zeros, which would otherwise end the
    // string after the first one. It must equal the chunk size written just before.
    wav += std::string("\x01\x00\x01\x00\x22\x56\x00\x00\x44\xac\x00\x00\x02\x00\x10\x00", 16);
    wav += "data";
    // Promises 100 bytes of samples that do not follow. The case that appends exactly 100 zeros
    // completes the file, so the two cases differ only in whether the promise is kept.
    le32(100);
    return wav;
}

TEST(CardSetTest, TheCheckTakesAFaceSoundThatIsAWavOrTheWebBuildsOggAndRefusesAnythingElse) {
    struct Case {
        std::string bytes;
        bool plays;
    } cases[] = {
        {"OggS the browser's copy", true},
        {"ID3\x04 an mp3 named as a wav", false},
        {CutWav(), false},
        {CutWav() + std::string(100, '\0'), true},
        {"RIFF\xff\xff\xff\x7fWAVEjunk\xff\xff\xff\x7f", false},  // a chunk that claims 2 GB
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        testing_support::TempAssets assets;
        // The set's icon must exist, or the set would be refused for that before its sound
        // mattered.
        assets.CopyGameSprite("sprites/faces/face_00.png");
        assets.Write("sounds/a.wav", c.bytes);
        assets.Write("cardsets/a.json", R"({"name": "A", "icon": "sprites/faces/face_00.png",
            "pairs": [[{"text": "1", "sound": "sounds/a.wav"}], [{"text": "2"}]]})");
        engine::AssetStore store(assets.Root());
        EXPECT_EQ(CardSetProblem(store, "cardsets/a.json"),
                  c.plays ? "" : "pair 1 names a sound sounds/a.wav that is not a WAV file");
        // The game reads no more than the file's being there, and offers the set: the card turns silent.
        CardSet set;
        EXPECT_TRUE(ReadCardSet(store, "cardsets/a.json", set));
    }
}

TEST(CardSetTest, AFaultySetIsRefusedWithOneLineNamingItAndTheOthersStillLoad) {
    // Holds both forms of a pair, one face and two different faces, and a name in two languages,
    // so the set that must survive is not the simplest one.
    const std::string good = R"({"name": {"en": "A", "pt": "B"}, "icon": "sprites/faces/face_00.png",
        "pairs": [[{"picture": "sprites/faces/face_00.png"}], [{"text": "1 + 1"}, {"text": "2"}]]})";
    // A set is refused for the first fault found. The cases with a bad name, icon or order also
    // have an empty pair list, yet their message is about the former, so those are checked before
    // the pairs are counted. Pairs are numbered from 1 in the messages.
    struct Case {
        std::string text, message;
    } cases[] = {
        {R"({"name": "A", "icon": "sprites/faces/face_00.png",
             "pairs": [[{"picture": "sprites/faces/face_00.png"}], [{"picture": "sprites/faces/nope.png"}]]})",
         "Card set cardsets/bad.json refused: pair 2 names a missing picture sprites/faces/nope.png"},
        {R"({"name": "A", "icon": "sprites/faces/face_00.png", "pairs": [[{"text": "x"}]]})",
         "Card set cardsets/bad.json refused: the set has 1 pair; a set needs at least 2"},
        {R"({"name": "A", "icon": "sprites/faces/face_00.png", "pairs": []})",
         "Card set cardsets/bad.json refused: the set has 0 pairs; a set needs at least 2"},
        {R"({"name": "A", "icon": "sprites/faces/face_00.png", "pairs": [[{"text": "x"}], [{}]]})",
         "Card set cardsets/bad.json refused: pair 2 has neither a picture nor a text"},
        {R"({"name": {"en": "A"}, "icon": "sprites/faces/face_00.png", "pairs": []})",
         "Card set cardsets/bad.json refused: the name needs a text, or \"en\" and \"pt\" texts"},
        {R"({"name": "A", "icon": "../outside.png", "pairs": []})",
         "Card set cardsets/bad.json refused: the icon names a missing picture ../outside.png"},
        {R"({"name": "A", "icon": "sprites/faces/face_00.png", "order": "first", "pairs": []})",
         "Card set cardsets/bad.json refused: the order is not a whole number"},
        {"[1, 2", "Card set cardsets/bad.json refused: the file is not a JSON object"},
        {R"({"name": "A", "icon": "sprites/faces/face_00.png",
             "pairs": [[{"text": "x"}], [{"text": "y", "sound": "sounds/nope.wav"}]]})",
         "Card set cardsets/bad.json refused: pair 2 names a missing sound sounds/nope.wav"},
        {R"({"name": "A", "icon": "sprites/faces/face_00.png",
             "pairs": [[{"text": "x"}], [{"text": "y", "name": {"en": "why"}}]]})",
         "Card set cardsets/bad.json refused: pair 2's name needs a text, or \"en\" and \"pt\" texts"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        testing_support::TempAssets assets;
        assets.CopyGameSprite("sprites/faces/face_00.png");
        assets.Write("cardsets/a.json", good);
        assets.Write("cardsets/bad.json", c.text);
        engine::LogCapture log;
        engine::AssetStore store(assets.Root());
        const std::vector<CardSet> sets = LoadCardSets(store);
        ASSERT_EQ(sets.size(), 1u);
        EXPECT_EQ(sets[0].file, "cardsets/a.json");
        // The whole list is compared, so a second error line for the same file, or one about the
        // good set, fails the case.
        EXPECT_EQ(log.Messages(engine::LogLevel::Error), std::vector<std::string>{c.message});
    }
}

}  // namespace
