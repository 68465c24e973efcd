// The mode screens' stored choices held to their ranges, and free play's best kept per set and size.
#include <gtest/gtest.h>

#include <utility>

#include "core/modes/ModeSettings.h"

namespace {

TEST(ModeSettingsTest, StoredChoicesAreHeldToTheirRangesUnderKeysOfTheirOwn) {
    engine::Settings settings;
    EXPECT_EQ(mode_settings::Mode(settings), GameMode::Levels);
    settings.SetInt("GameMode", 9);
    EXPECT_EQ(mode_settings::Mode(settings), GameMode::Levels);
    mode_settings::SetMode(settings, GameMode::Computer);
    EXPECT_EQ(mode_settings::Mode(settings), GameMode::Computer);

    for (auto [stored, held] : {std::pair{0, 6}, {7, 6}, {13, 12}, {36, 36}, {37, 36}, {-5, 6}, {1000, 36}})
        EXPECT_EQ(mode_settings::HeldCards(stored), held) << stored;

    mode_settings::Save(settings, GameMode::TwoPlayers, {20, 2, 0});
    mode_settings::Save(settings, GameMode::Computer, {8, 1, 2});
    const ModeChoice two = mode_settings::Load(settings, GameMode::TwoPlayers, 3);
    EXPECT_EQ(two.cards, 20);
    EXPECT_EQ(two.set, 2);
    EXPECT_EQ(mode_settings::Load(settings, GameMode::Computer, 3).strength, 2);
    // A set index beyond the sets offered now (a set refused since) reads as the first.
    EXPECT_EQ(mode_settings::Load(settings, GameMode::TwoPlayers, 2).set, 0);
    // Free play has its own keys, still at the defaults.
    EXPECT_EQ(mode_settings::Load(settings, GameMode::FreePlay, 3).cards, 12);
    for (const auto& [key, value] : settings.Values())
        EXPECT_TRUE(key == "GameMode" || key.starts_with("TwoPlayers") || key.starts_with("Computer")) << key;
}

TEST(ModeSettingsTest, FreePlayKeepsTheFewestMovesThenTheLeastTimePerSetAndSize) {
    engine::Settings settings;
    EXPECT_EQ(mode_settings::SetKey("cardsets/numbers.json"), "numbers");
    EXPECT_TRUE(mode_settings::RecordFreePlay(settings, "numbers", 12, 10, 40));
    EXPECT_FALSE(mode_settings::RecordFreePlay(settings, "numbers", 12, 11, 5));
    EXPECT_FALSE(mode_settings::RecordFreePlay(settings, "numbers", 12, 10, 40));
    EXPECT_TRUE(mode_settings::RecordFreePlay(settings, "numbers", 12, 10, 39));
    EXPECT_TRUE(mode_settings::RecordFreePlay(settings, "numbers", 12, 8, 90));
    // Another size or set starts afresh.
    EXPECT_TRUE(mode_settings::RecordFreePlay(settings, "numbers", 14, 30, 90));
    EXPECT_TRUE(mode_settings::RecordFreePlay(settings, "shapes", 12, 30, 90));
    const mode_settings::Best best = mode_settings::FreePlayBest(settings, "numbers", 12);
    EXPECT_EQ(best.moves, 8);
    EXPECT_EQ(best.seconds, 90);
    EXPECT_EQ(settings.GetInt("FreePlayBestMoves.numbers.12"), 8);
}

}  // namespace
