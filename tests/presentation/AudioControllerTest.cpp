// The sound switch (listener volume, stored "Audio" key, the two buttons) and the effects at their scales.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Vibration.h"
#include "presentation/AudioController.h"
#include "support/TestEngine.h"

using testing_support::TempDir;
using testing_support::TestEngine;

namespace {

// The macro has to be a string literal, as the compiler joins it to the rest of the path.
const char* const kAudioFixtures = MEMORY_GAME_TEST_FIXTURES "/../presentation/fixtures";

// Each test gets its own data folder, and every Start within a test uses that same folder, which
// is how a restart of the game is played.
class AudioControllerTest : public ::testing::Test {
protected:
    // A game start on the data folder `data`, with the engine's listener volume at `volume` before the scene.
    std::unique_ptr<TestEngine> Start(float volume = 1.0f, bool recordSounds = true) {
        // The volume and the recording switch are set before the scene loads, because the
        // controller applies the stored switch during loading. Set afterwards, the volume would
        // cover up what it did.
        auto engine = std::make_unique<TestEngine>(kAudioFixtures, std::vector<std::string>{"scenes/audio.json"}, 60,
                                                   data.Path());
        (*engine)->SetListenerVolume(volume);
        (*engine)->SetRecordPlayedSounds(recordSounds);
        (*engine)->LoadSceneNow(0);
        return engine;
    }
    // Reads the object's own active flag, whatever its parents' state. The path must exist, as the
    // result of Find is used unchecked.
    static bool Shown(TestEngine& engine, const std::string& path) { return engine->Find(path)->ActiveSelf(); }

    // Belongs to the fixture, so it outlives the engines that are local to a test body.
    TempDir data;
};

TEST_F(AudioControllerTest, FirstStartLeavesVolumeKeyAndButtonsAsTheyAre) {
    // 0.7 is neither the on nor the off volume, so applying a switch by mistake would show.
    auto engine = Start(0.7f);
    EXPECT_FLOAT_EQ((*engine)->ListenerVolume(), 0.7f);
    EXPECT_FALSE((*engine)->GetSettings().HasKey("Audio"));
    EXPECT_TRUE(Shown(*engine, "Canvas/SoundOn"));
    EXPECT_TRUE(Shown(*engine, "Canvas/SoundOff"));
    EXPECT_EQ(AudioController::GetInstance(), (*engine)->Find("Canvas/Audio")->GetComponent<AudioController>());
}

TEST_F(AudioControllerTest, TheButtonsSwitchSoundStoreTheKeyAndShowTheOtherButton) {
    auto engine = Start();
    struct Case {
        const char* tap;
        float volume;
        bool onShown;
    };
    // The order matters: the first tap hides SoundOn and leaves SoundOff on show for the second.
    for (Case c : {Case{"Canvas/SoundOn", 0, false}, Case{"Canvas/SoundOff", 1, true}}) {
        engine->Tap(c.tap);
        EXPECT_EQ((*engine)->ListenerVolume(), c.volume) << c.tap;
        // The default of -1 equals neither volume, so a key that was not stored fails the check.
        EXPECT_EQ((*engine)->GetSettings().GetInt("Audio", -1), static_cast<int>(c.volume)) << c.tap;
        EXPECT_EQ(Shown(*engine, "Canvas/SoundOn"), c.onShown) << c.tap;
        EXPECT_EQ(Shown(*engine, "Canvas/SoundOff"), !c.onShown) << c.tap;
    }
}

TEST_F(AudioControllerTest, StoredSwitchIsAppliedBeforeTheFirstFrameOfTheNextStart) {
    // This engine is a temporary, destroyed at the end of the statement, so the two games do not
    // overlap. Only the stored key is carried over.
    Start()->Get().Find("Canvas/Audio")->GetComponent<AudioController>()->AlterarAudio(0);
    // Starts at full volume, so the 0 below can only come from the stored key; no frame is run
    // before the checks.
    auto engine = Start(1.0f);
    EXPECT_EQ((*engine)->ListenerVolume(), 0);
    EXPECT_FALSE(Shown(*engine, "Canvas/SoundOn"));
    EXPECT_TRUE(Shown(*engine, "Canvas/SoundOff"));
}

TEST_F(AudioControllerTest, AStoredVolumePastIntsRangeIsStoredBackAtTheEndOfTheRange) {
    // The volume is a float, and near the top of int floats lie 128 apart. 2147483584 falls
    // halfway between 2147483520 and 2147483648 and rounds up to the latter, one past the largest
    // int, so it must come back as 2147483647. The smallest int is exact as a float, and 2 shows
    // that volumes above 1 are kept.
    const std::pair<int, int> cases[] = {
        {2147483584, 2147483647}, {2147483647, 2147483647}, {-2147483647 - 1, -2147483647 - 1}, {2, 2}};
    for (auto [stored, storedBack] : cases) {
        // The previous round's engine ended with its loop body, so it cannot write over this file.
        std::ofstream(data.Path() / "settings.json") << "{\"Audio\": " << stored << "}";
        auto engine = Start();
        EXPECT_EQ((*engine)->GetSettings().GetInt("Audio"), storedBack) << stored;
        EXPECT_EQ(Shown(*engine, "Canvas/SoundOn"), stored > 0) << stored;
    }
}

TEST_F(AudioControllerTest, EffectsOverlapAtTheirScalesOnTheSourceAndTheDumpShowsThem) {
    auto engine = Start();
    AudioController* audio = AudioController::GetInstance();
    audio->PlayFlipCardAudioClip();
    audio->PlayGoodMatchAudioClip();
    audio->PlayBadMatchAudioClip();
    audio->PlayWinAudioClip();
    audio->AlterarAudio(0);
    audio->PlayLoseClip();
    // The source's volume is 0.5 in the fixture scene.
    auto played = (*engine)->Find("Canvas/Audio")->GetComponent<engine::AudioSource>()->PlayedSounds();
    ASSERT_EQ(played.size(), 5u);
    // Each volume is the effect's scale times the source's 0.5 times the listener's volume: 0.4 *
    // 0.5 = 0.2 for the match and 0.3 * 0.5 = 0.15 for the mismatch. The defeat sound is still
    // recorded after the switch goes off, but at 0.
    const std::pair<const char*, float> expected[] = {{"sounds/flip.wav", 0.5f},
                                                      {"sounds/match.wav", 0.2f},
                                                      {"sounds/mismatch.wav", 0.15f},
                                                      {"sounds/victory.wav", 0.5f},
                                                      {"sounds/defeat.wav", 0.0f}};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(played[i].clip, expected[i].first);
        EXPECT_FLOAT_EQ(played[i].volume, expected[i].second) << expected[i].first;
    }
    engine::Json dump = (*engine)->Dump();
    engine::Json shown;
    for (auto& object : dump["objects"])
        if (object["path"] == "Canvas/Audio") shown = object["components"]["AudioController"]["played"];
    // If the object is not found, the value stays null with size 0, and the test stops here.
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(shown[1]["effect"], "PlayGoodMatchAudioClip");
    EXPECT_EQ(shown[1]["clip"], "sounds/match.wav");
    EXPECT_EQ((*engine)->Dump(), dump) << "a dump changes nothing, not even the lists it shows";
}

TEST_F(AudioControllerTest, NothingIsRecordedUnlessAskedFor) {
    // With recording off, both lists stay empty: the controller's and the audio source's.
    auto engine = Start(1.0f, false);
    AudioController* audio = AudioController::GetInstance();
    for (int i = 0; i < 100; ++i) audio->PlayFlipCardAudioClip();
    EXPECT_TRUE(audio->PlayedSounds().empty());
    EXPECT_TRUE((*engine)->Find("Canvas/Audio")->GetComponent<engine::AudioSource>()->PlayedSounds().empty());
}

TEST_F(AudioControllerTest, AMatchAndAMismatchBuzzWhileTheSoundIsOnAndOnlyThen) {
    // The device is declared before the engine that points to it, so it is destroyed after it.
    struct Buzzes : engine::VibrationDevice {
        void Vibrate(int milliseconds) override { felt.push_back(milliseconds); }
        std::vector<int> felt;
    } device;
    auto engine = Start();
    (*engine)->SetVibrationDevice(&device);
    AudioController* audio = AudioController::GetInstance();
    audio->PlayFlipCardAudioClip();
    audio->PlayGoodMatchAudioClip();
    audio->PlayBadMatchAudioClip();
    audio->PlayWinAudioClip();
    EXPECT_EQ(device.felt, (std::vector<int>{40, 120})) << "a found pair buzzes short, a mismatch longer, nothing else";
    audio->AlterarAudio(0);
    audio->PlayGoodMatchAudioClip();
    audio->PlayBadMatchAudioClip();
    EXPECT_EQ(device.felt.size(), 2u) << "the sound switch silences the buzz too";
    (*engine)->SetVibrationDevice(nullptr);
}

TEST_F(AudioControllerTest, TheLatestControllerCreatedIsTheInstanceUntilItIsDestroyed) {
    auto engine = Start();
    engine::GameObject* copy = (*engine)->Instantiate(*(*engine)->Find("Canvas/Audio"), (*engine)->Find("Canvas"));
    // The original controller is still there, but the copy has taken its place.
    EXPECT_EQ(AudioController::GetInstance(), copy->GetComponent<AudioController>());
    (*engine)->Destroy(copy);
    // Destroying the copy clears the instance at once, without going back to the original.
    EXPECT_EQ(AudioController::GetInstance(), nullptr);
}

}  // namespace
