// Whole games through memory-game's automation scripts from a fresh data folder: a level won and the next
// one stored, a level lost and played again, pause and resume, and the language switch.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/GameRun.h"

using testing_support::GameRun;

namespace {

// Splash, game scene, the play button, the first deal faded in.
const char* const kStart = "wait 8.5\ntap Canvas/Menu/Play\nwait 1\n";

// Runs within one test share the data folder of `run`, so what one run stores is there for the
// next. Tests that need to know the cards first call Deal, then play the real game in a second run
// that deals the same.
class GameScript : public ::testing::Test {
protected:
    // The deal of the first game of a fresh run (the seed makes the next run deal the same).
    engine::Json Deal() {
        // Quits before any card is turned, so the run leaves no progress behind that could change
        // the level of the next one.
        EXPECT_EQ(run.Run(std::string(kStart) + "dump deal.json\nquit\n"), 0);
        return run.Dump("deal.json");
    }
    // A path that names no object reads as not shown, just like a hidden object. A check that
    // something is not shown therefore relies on the path being spelled correctly.
    static bool Shown(const engine::Json& dump, const std::string& path) {
        const engine::Json* object = GameRun::Object(dump, path);
        return object && (*object)["activeInHierarchy"] == true;
    }
    // A missing object or label gives a text in brackets instead of ending the test, so a failed
    // comparison prints what was missing.
    static std::string Text(const engine::Json& dump, const std::string& path) {
        const engine::Json* object = GameRun::Object(dump, path);
        if (!object) return "(no object)";
        for (const char* type : {"Text", "RichText"})
            if ((*object)["components"].contains(type)) return (*object)["components"][type]["text"];
        return "(no label)";
    }
    GameRun run;
};

TEST_F(GameScript, WinningLevelOneShowsTheVictoryPanelASecondLaterAndNextLevelStoresLevelTwo) {
    // The deal is learned in a run of its own, because the script must name the matching cards
    // before the game starts.
    const std::string win = GameRun::PlayPerfectly(Deal());
    // The last turn's script ends one second after its second tap: its comparison came 0.4 s after the tap.
    ASSERT_EQ(run.Run(kStart + win +
                      "dump ended.json\nwait 0.5\ndump panel.json\nwait 2\n"
                      "tap Canvas/VictoryPanel/Content/Next\nwait 1\ndump next.json\n"),
              0);
    // The two dumps stand on either side of the one-second delay: at 0.6 s the panel must be
    // closed, and 0.5 s later, at 1.1 s, it must be open.
    EXPECT_FALSE(Shown(run.Dump("ended.json"), "Canvas/VictoryPanel")) << "0.6 s after the last pair";
    const engine::Json ended = run.Dump("ended.json");
    const engine::Json* audio = GameRun::FindComponent(ended, "AudioController");
    // A failed check has to stop the test here, since the next line follows the pointer.
    ASSERT_TRUE(audio);
    const engine::Json& played = (*audio)["played"];
    // Also stops the test, as the first and last entries of an empty list cannot be read.
    ASSERT_FALSE(played.empty()) << "a script that dumps records the sounds";
    EXPECT_EQ(played[0]["effect"], "PlayFlipCardAudioClip");
    EXPECT_EQ(played.back()["effect"], "PlayGoodMatchAudioClip");
    EXPECT_TRUE(Shown(run.Dump("panel.json"), "Canvas/VictoryPanel")) << "1.1 s after the last pair";
    const engine::Json next = run.Dump("next.json");
    EXPECT_EQ(Text(next, "Canvas/Gameplay/Level"), "LEVEL 2");
    EXPECT_EQ(engine::Json::parse(run.DataFile("settings.json"))["CurrentLevel"], 2);
    // The event carries the level just won, 1, although the settings by now hold 2.
    EXPECT_THAT(run.DataFile("analytics.jsonl"),
                testing::HasSubstr(R"("name":"fase_concluida","params":{"type":"fase_1"})"));
}

TEST_F(GameScript, LosingShowsTheDefeatPanelAndPlayAgainDealsTheSameLevel) {
    const engine::Json deal = Deal();
    const std::vector<std::string> faces = GameRun::Faces(deal);
    // Finds a card that does not match card 0. With faces A, B it is card 1; with A, A, B it is
    // card 2, which must differ as long as no face lies on three cards.
    const int other = faces[1] != faces[0] ? 1 : 2;
    const int budget = GameRun::Component(deal, "Canvas", "LevelSettings")["_numberOfMoves"];
    std::string lose;
    // Each turn is the same mismatch, so no pair is found and the moves run out after exactly
    // `budget` turns.
    for (int i = 0; i < budget; ++i) lose += GameRun::Turn(0, other);
    ASSERT_EQ(run.Run(kStart + lose +
                      "wait 2\ndump lost.json\ntap Canvas/DefeatPanel/Content/Again\nwait 1\ndump again.json\n"),
              0);
    EXPECT_TRUE(Shown(run.Dump("lost.json"), "Canvas/DefeatPanel"));
    const engine::Json again = run.Dump("again.json");
    const engine::Json& levels = GameRun::Component(again, "Canvas", "LevelSettings");
    EXPECT_EQ(levels["_currentLevel"], 1);
    // Compares with the first run's dump: playing again must keep the level definition as well as
    // the level number.
    EXPECT_EQ(levels["_currentSettings"], GameRun::Component(deal, "Canvas", "LevelSettings")["_currentSettings"]);
    EXPECT_EQ(levels["_numberOfMoves"], budget) << "a full budget again";
    EXPECT_THAT(run.DataFile("analytics.jsonl"),
                testing::HasSubstr(R"("name":"game_over","params":{"type":"fase_1"})"));
    EXPECT_THAT(run.DataFile("analytics.jsonl"), testing::Not(testing::HasSubstr("fase_concluida")));
}

TEST_F(GameScript, PausedTimeIsNotCounted) {
    ASSERT_EQ(run.Run(std::string(kStart) + "wait 2\ntap Canvas/Gameplay/Pause\nwait 5\ndump paused.json\n"
                                            "tap Canvas/PausePanel/Content/Continue\nwait 3\ndump resumed.json\n"),
              0);
    const engine::Json paused = run.Dump("paused.json");
    EXPECT_EQ(GameRun::Component(paused, "Canvas/Game", "MemoryGameController")["_isPaused"], true);
    EXPECT_TRUE(Shown(paused, "Canvas/PausePanel"));
    const engine::Json resumed = run.Dump("resumed.json");
    EXPECT_EQ(GameRun::Component(resumed, "Canvas/Game", "MemoryGameController")["_isPaused"], false);
    // 1 + 2 + 3 = 6. Had the 5 s pause been counted, the clock would show about 11, far outside
    // the tolerance.
    EXPECT_NEAR(GameRun::Component(resumed, "Canvas/Game", "MemoryGameController")["time"].get<double>(), 6.0, 0.1)
        << "1 s of deal, 2 s before the pause, 3 s after it";
}

// Hidden for 15 s in the middle of a game: the pause panel is open when the player comes back, and the game's
// clock counted only the time played.
TEST_F(GameScript, LeavingDuringAGamePausesItAndTheTimeAwayIsNotCounted) {
    // One dump is taken while the window is still hidden and one a second after it is back. Both
    // must read 3 s, so coming back does not start the clock again by itself.
    ASSERT_EQ(run.Run(std::string(kStart) + "wait 2\nhide\nwait 15\ndump away.json\nshow\nwait 1\ndump back.json\n"),
              0);
    for (const char* file : {"away.json", "back.json"}) {
        const engine::Json dump = run.Dump(file);
        const engine::Json& flow = GameRun::Component(dump, "Canvas/Game", "MemoryGameController");
        EXPECT_EQ(flow["_isPaused"], true) << file;
        EXPECT_TRUE(Shown(dump, "Canvas/PausePanel/Content/Continue")) << file;
        EXPECT_NEAR(flow["time"].get<double>(), 3.0, 0.05) << file << ": 1 s of deal and 2 s of play";
    }
}

// Leaving pauses only a game in play: not the menu, not a game already paused (Continue still resumes it), not a
// game whose end panel is due.
TEST_F(GameScript, LeavingOutsideAGameInPlayOpensNoPausePanel) {
    struct Case {
        std::string script;
        bool paused;
        const char* what;
    };
    // Deal runs the game while this list is built, before the first case. The winning case must
    // stay last, because the check after the loop reads the end.json that the last run left.
    const Case cases[] = {
        {"wait 8.5\nhide\nwait 1\nshow\ntap Canvas/Menu/Play\nwait 1\n", false, "left on the menu"},
        {std::string(kStart) + "tap Canvas/Gameplay/Pause\nwait 1\nhide\nwait 1\nshow\nwait 1\n"
                               "tap Canvas/PausePanel/Content/Continue\nwait 1\n",
         false, "left while paused, then Continue"},
        {std::string(kStart) + GameRun::PlayPerfectly(Deal()) + "hide\nwait 2\n", false, "left as the game ended"},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(run.Run(c.script + "dump end.json\n"), 0) << c.what;
        const engine::Json dump = run.Dump("end.json");
        EXPECT_EQ(GameRun::Component(dump, "Canvas/Game", "MemoryGameController")["_isPaused"], c.paused) << c.what;
        EXPECT_FALSE(Shown(dump, "Canvas/PausePanel/Content/Continue")) << c.what;
    }
    // The window is still hidden when this dump is taken, so the panel opened without waiting for
    // the player's return.
    EXPECT_TRUE(Shown(run.Dump("end.json"), "Canvas/VictoryPanel")) << "the ended game's panel came on time";
}

TEST_F(GameScript, SwitchingToPortugueseChangesEveryShownLabelAndARestartKeepsIt) {
    ASSERT_EQ(run.Run("wait 8.5\ndump before.json\ntap Canvas/Menu/Language\ndump after.json\n"), 0);
    const engine::Json before = run.Dump("before.json"), after = run.Dump("after.json");
    for (auto& object : after["objects"]) {
        // Only shown objects with a UITextsHelper are compared. A label whose text is the same in
        // both languages would fail here, so such a text needs an exception.
        if (object["activeInHierarchy"] != true || !object["components"].contains("UITextsHelper")) continue;
        const std::string path = object["path"];
        EXPECT_NE(Text(before, path), Text(after, path)) << path << " did not change";
    }
    EXPECT_EQ(Text(after, "Canvas/Menu/Language/Label"), "Português");
    EXPECT_EQ(engine::Json::parse(run.DataFile("settings.json"))["Idioma"], 2);
    // The second run never taps the language button. Portuguese can come only from the
    // settings.json the first run saved.
    ASSERT_EQ(run.Run(std::string(kStart) + "dump restarted.json\n"), 0);
    const engine::Json restarted = run.Dump("restarted.json");
    EXPECT_EQ(Text(restarted, "Canvas/Gameplay/Moves/Title"), "JOGADAS");
    EXPECT_EQ(Text(restarted, "Canvas/Gameplay/MoreMoves/Label"), "+3 Jogadas");
}

TEST_F(GameScript, KeysPlayFromTheMenuThroughACardToThePausePanel) {
    // The first Return starts the game from the menu. Right then moves from the first card to the
    // second, which the next Return turns, and Escape opens the pause panel with the focus on
    // Continue.
    ASSERT_EQ(run.Run("wait 8.5\nkey Return\nwait 1\nkey Right\nkey Return\nkey Escape\nwait 1\ndump keys.json\n"), 0);
    const engine::Json dump = run.Dump("keys.json");
    EXPECT_TRUE(Shown(dump, "Canvas/Gameplay"));
    EXPECT_TRUE(Shown(dump, "Canvas/PausePanel"));
    EXPECT_EQ(dump["focus"], "Canvas/PausePanel/Content/Continue");
    const engine::Json& second =
        GameRun::Component(dump, "Canvas/Gameplay/Board/Grid/Card(Clone)[1]", "MemoryGameCard");
    EXPECT_EQ(second["_isShowing"], true) << "Right then Return turned the second card";
}

TEST_F(GameScript, AnAdsGainRisesOverTheCounterOnceTheAdsScreenHasClosed) {
    ASSERT_EQ(run.Run(std::string(kStart) + "tap Canvas/Gameplay/MoreMoves\nwait 5.5\ndump paid.json\n"
                                            "tap StandIns/ad/Panel/close\nwait 0.2\ndump closed.json\n"),
              0);
    const engine::Json paid = run.Dump("paid.json");
    ASSERT_TRUE(Shown(paid, "StandIns/ad")) << "the reward comes before the ad's screen closes";
    // The moves are already earned at this point, but the "+3" would be hidden behind the ad, so
    // it has to wait.
    EXPECT_FALSE(Shown(paid, "Canvas/Gameplay/Moves/Gain"));
    const engine::Json closed = run.Dump("closed.json");
    EXPECT_TRUE(Shown(closed, "Canvas/Gameplay/Moves/Gain"));
    EXPECT_EQ(Text(closed, "Canvas/Gameplay/Moves/Gain"), "+3");
}

// Read from a dump every frame: the second card of a mismatch shows its face for half a second before it has
// turned back, so a player can read it.
TEST_F(GameScript, AMismatchedFaceShowsForHalfASecond) {
    const engine::Json deal = Deal();
    const std::vector<std::string> faces = GameRun::Faces(deal);
    const int other = faces[1] != faces[0] ? 1 : 2;
    std::string frames;
    // 72 dumps a sixtieth of a second apart cover 1.2 s from the second tap, enough to see the
    // face appear and turn away again.
    for (int i = 0; i < 72; ++i) frames += "dump f" + std::to_string(i) + ".json\nwait 0.0166666667\n";
    ASSERT_EQ(run.Run(std::string(kStart) + "tap-card 0\nwait 0.6\ntap-card " + std::to_string(other) + "\n" + frames),
              0);
    // The board lists its cards by object path, and the path holds in the second run because the
    // deal is the same.
    const std::string card =
        GameRun::Component(deal, "Canvas/Gameplay/Board", "MemoryGameBoard")["_cardsOnBoard"][other];
    int shown = 0;
    for (int i = 0; i < 72; ++i) {
        const engine::Json dump = run.Dump("f" + std::to_string(i) + ".json");
        // Adds 1 for each frame in which the card shows its own face; frames with another sprite
        // add 0.
        shown += GameRun::Component(dump, card, "MemoryGameCard")["shownSprite"] == faces[other];
    }
    // 30 frames at 60 a second are the half second. The upper limit is needed as well, since a
    // card that never turned back would pass the lower one.
    EXPECT_GE(shown, 30) << "frames at 60 fps";
    EXPECT_LT(shown, 72) << "it has turned back";
}

// A short game by taps and keys with a pause, a tap beside the buttons once the focus ring shows, the window
// hidden and shown again, and a dump at its end.
const char* const kRecorded =
    "wait 8.5\ntap Canvas/Menu/Play\nwait 1\ntap-card 0\ntap-card 1\nwait 1\ntap Canvas/Gameplay/Pause\nwait 0.3\n"
    "tap Canvas/PausePanel/Content/Continue\nwait 0.55\nkey Right\nkey Return\nkey Right\nkey Return\nwait 1\n"
    "tap Canvas/Gameplay/Board\nwait 0.75\nhide\nwait 0.5\nshow\nwait 0.75\ndump played.json\n";

// The two runs have separate data folders, so only the recording's text and the seed 11 link them.
TEST(Recording, ARecordedGameReplayedWithItsSeedEndsInTheSameDump) {
    GameRun recorded;
    ASSERT_EQ(recorded.Run(kRecorded, "", 11, "--headless --record recording.txt"), 0);
    const std::string recording = recorded.WorkFile("recording.txt");
    EXPECT_THAT(recording, testing::StartsWith("# memory-game recording; replay with --script FILE --seed 11 --date "));
    // The script has no wait between the two card taps. The recording writes "wait 0" there,
    // keeping them as separate steps.
    EXPECT_THAT(recording,
                testing::HasSubstr("\nwait 8.5\ntap Canvas/Menu/Play\nwait 1\ntap-card 0\nwait 0\ntap-card 1\n"));
    EXPECT_THAT(recording,
                testing::HasSubstr("tap Canvas/PausePanel/Content/Continue\nwait 0.55\nkey Right\nwait 0\n"));
    // The script's dump is not recorded, but the wait before it is. The replay therefore adds its
    // own dump, taken at the same moment of the game.
    EXPECT_THAT(recording, testing::EndsWith("\nwait 0.75\nhide\nwait 0.5\nshow\nwait 0.75\n"));
    const engine::Json played = recorded.Dump("played.json");
    // Makes sure the recorded game really reached the hidden ring; otherwise equal dumps would say
    // nothing about replaying that tap.
    ASSERT_EQ(played["focusShown"], false) << "the tap beside the buttons hid the ring";
    GameRun replayed;
    ASSERT_EQ(replayed.Run(recording + "dump replayed.json\n", "", 11), 0) << recording;
    // Compares the whole dump and not chosen fields, so any state that the replay does not
    // reproduce fails the test.
    EXPECT_EQ(replayed.Dump("replayed.json"), played) << recording;
}

}  // namespace
