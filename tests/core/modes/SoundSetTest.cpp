// The card set played by ear: a card of it sounds its instrument as it turns, the two cards of a pair alike,
// the screen reader hears the instrument's name in the player's language, and the sound switch silences it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/modes/ModeBoard.h"
#include "engine/audio/Audio.h"
#include "presentation/AudioController.h"
#include "presentation/Textos.h"
#include "sdk/Services.h"
#include "support/TestEngine.h"

using testing_support::TempDir;
using testing_support::TestEngine;

namespace {

class SoundSetTest : public testing::Test {
protected:
    void TearDown() override { Textos::Reset(); }

    // A free game of the "Sounds" set, in `language` (0 English, 2 Portuguese), with the sounds recorded.
    void Deal(int language, const char* setName) {
        game.reset();
        Textos::Reset();
        sdk::CurrentServices() = {};
        game = std::make_unique<TestEngine>(MEMORY_GAME_ASSETS_DIR,
                                            std::vector<std::string>{"scenes/splash.json", "scenes/game.json"}, 60,
                                            data.Path());
        (*game)->GetSettings().SetInt("Idioma", language);
        (*game)->SetRecordPlayedSounds(true);
        (*game)->LoadSceneNow(1);
        game->Advance(1.0);
        game->Tap("Canvas/Menu/Mode");
        game->Tap("Canvas/Menu/Play");
        game->Advance(0.5);
        for (int i = 0; i < 8 && SetLabel() != setName; ++i) game->Tap("Canvas/Modes/Setup/Set");
        ASSERT_EQ(SetLabel(), setName);
        game->Tap("Canvas/Modes/Setup/Start");
        game->Advance(1.0);
        board = (*game)->Find("Canvas/Modes/Game")->GetComponent<ModeBoard>();
        ASSERT_NE(board, nullptr);
        ASSERT_NE(board->GetMatch(), nullptr);
        (*game)->GetAccessibility().TakeAnnouncements();
    }
    std::string SetLabel() {
        return (*game)->Find("Canvas/Modes/Setup/Set/Label")->GetComponent<engine::Text>()->GetText();
    }
    // The card in play that belongs to the same pair as `card`, else -1.
    int PartnerOf(int card) const {
        for (int other : board->GetMatch()->Rules().ActiveCards())
            if (other != card && board->GetMatch()->PairAt(other) == board->GetMatch()->PairAt(card)) return other;
        return -1;
    }
    // Turns card `index` and returns the effects it asked for, with their clips.
    std::vector<AudioController::Played> Turn(int index) {
        const std::size_t before = AudioController::GetInstance()->PlayedSounds().size();
        game->Tap(board->CardAt(index)->ButtonObject()->Path());
        const auto& played = AudioController::GetInstance()->PlayedSounds();
        return {played.begin() + static_cast<std::ptrdiff_t>(before), played.end()};
    }

    TempDir data;
    std::unique_ptr<TestEngine> game;
    ModeBoard* board = nullptr;
};

TEST_F(SoundSetTest, ACardPlaysItsInstrumentAsItTurnsAndBothCardsOfAPairPlayTheSame) {
    Deal(0, "Sounds");
    const int first = board->GetMatch()->Rules().ActiveCards()[0];
    const int partner = PartnerOf(first);
    ASSERT_GE(partner, 0);

    const std::vector<AudioController::Played> a = Turn(first);
    ASSERT_EQ(a.size(), 1u);  // the instrument alone, no turn swish under it
    EXPECT_EQ(a[0].effect, "PlayFaceAudioClip");
    EXPECT_TRUE(a[0].clip.starts_with("sounds/instrument_")) << a[0].clip;
    EXPECT_FLOAT_EQ(a[0].volume, 1.0f);
    const std::vector<AudioController::Played> b = Turn(partner);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0].clip, a[0].clip);
    // The screen reader hears each card's instrument by name, then the pair.
    game->Advance(1.0);
    const std::vector<std::string> said = (*game)->GetAccessibility().TakeAnnouncements();
    ASSERT_EQ(said.size(), 3u) << testing::PrintToString(said);
    EXPECT_EQ(said[0], said[1]);
    EXPECT_EQ(said[0], a[0].clip.substr(std::string("sounds/instrument_").size(),
                                        a[0].clip.size() - std::string("sounds/instrument_.wav").size()));
    EXPECT_EQ(said[2], "Pair");

    // A card of another pair sounds another instrument.
    const int other = board->GetMatch()->Rules().ActiveCards()[0];
    const std::vector<AudioController::Played> c = Turn(other);
    ASSERT_EQ(c.size(), 1u);
    if (board->GetMatch()->PairAt(other) != board->GetMatch()->PairAt(first)) {
        EXPECT_NE(c[0].clip, a[0].clip);
    }
}

TEST_F(SoundSetTest, TheInstrumentsAreNamedInPortugueseAndTheOtherSetsStillTurnWithTheSwish) {
    Deal(2, "Sons");
    const int first = board->GetMatch()->Rules().ActiveCards()[0];
    const std::vector<AudioController::Played> a = Turn(first);
    ASSERT_EQ(a.size(), 1u);
    const std::vector<std::string> said = (*game)->GetAccessibility().TakeAnnouncements();
    ASSERT_EQ(said.size(), 1u);
    const std::string instrument = a[0].clip;
    const char* const names[][2] = {{"drum", "tambor"},      {"guitar", "violão"}, {"piano", "piano"},
                                    {"trumpet", "trompete"}, {"flute", "flauta"},  {"xylophone", "xilofone"},
                                    {"bell", "sino"},        {"whistle", "apito"}, {"maracas", "maracas"},
                                    {"cymbal", "prato"}};
    bool named = false;
    for (const auto& name : names)
        if (instrument == std::string("sounds/instrument_") + name[0] + ".wav") named = said[0] == name[1];
    EXPECT_TRUE(named) << instrument << " said as " << said[0];

    Deal(2, "Formas");
    const std::vector<AudioController::Played> shape = Turn(board->GetMatch()->Rules().ActiveCards()[0]);
    ASSERT_EQ(shape.size(), 1u);
    EXPECT_EQ(shape[0].effect, "PlayFlipCardAudioClip");
}

TEST_F(SoundSetTest, WithTheSoundSwitchedOffNoInstrumentIsHeard) {
    Deal(0, "Sounds");
    ASSERT_TRUE(game->Tap("Canvas/Sound/On"));  // the switch: off
    EXPECT_EQ((*game)->ListenerVolume(), 0.0f);
    for (int card : {0, 1, 2}) {
        const std::vector<AudioController::Played> played = Turn(card);
        for (const AudioController::Played& p : played) EXPECT_EQ(p.volume, 0.0f) << p.clip;
        game->Advance(1.0);
    }
    // What the audio source sent to the device: every instrument at the listener's volume, nothing.
    const auto& source = (*game)->Find("Canvas/Game")->GetComponent<engine::AudioSource>()->PlayedSounds();
    ASSERT_FALSE(source.empty());
    for (const engine::AudioSource::Played& p : source) EXPECT_EQ(p.volume, 0.0f) << p.clip;
}

}  // namespace
