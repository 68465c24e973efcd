// The text tables and label binders: the first label builds the table of the stored language, a switch
// rewrites every shown label at once, capitals keep accents and line breaks, and lookups without text.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/ui/Ui.h"
#include "presentation/Textos.h"
#include "presentation/UITextsHelper.h"
#include "support/TestEngine.h"

using testing_support::TempDir;
using testing_support::TestEngine;

namespace {

// Each test loads one scene of labels on a temporary data folder and compares the shown strings,
// the stored "Idioma" number and direct key lookups. The text table behind them is class-wide, so
// it outlives any one engine and has to be reset between tests and simulated restarts. The stored
// number is read while the scene loads, so a test that needs a particular one puts it in place
// before the load. After that, a language switch changes the table, the setting and the active
// labels together.
const char* const kFixtures = MEMORY_GAME_TEST_FIXTURES "/../presentation/fixtures";

class TextosTest : public ::testing::Test {
protected:
    // Reset on both sides, so a table left by an earlier test cannot leak in and this one's cannot
    // leak out.
    TextosTest() { Textos::Reset(); }
    ~TextosTest() override { Textos::Reset(); }

    // Starts the app on the data folder, optionally with "Idioma" already stored, and loads the scene.
    void Launch(std::optional<int> storedIdioma = std::nullopt) {
        // The old engine is destroyed before a new one opens the same data folder; assigning
        // directly would keep both alive during construction.
        engine.reset();
        engine =
            std::make_unique<TestEngine>(kFixtures, std::vector<std::string>{"scenes/texts.json"}, 60, data.Path());
        // Must come before the scene load, because the first label picks the language from this
        // setting.
        if (storedIdioma) (*engine)->GetSettings().SetInt("Idioma", *storedIdioma);
        (*engine)->LoadSceneNow(0);
    }
    // The app is closed and started again: the class-wide table goes with the process.
    void Restart() {
        // The test process lives on, so the table has to be dropped by hand; the data folder
        // stays, and the stored language with it.
        engine.reset();
        Textos::Reset();
        Launch();
    }
    std::string Shown(const std::string& path, bool rich = false) {
        engine::GameObject* object = (*engine)->Find("Canvas/" + path);
        if (rich) return object->GetComponent<engine::RichText>()->GetText();
        return object->GetComponent<engine::Text>()->GetText();
    }
    // The default of -100 is no value used in these tests, so a missing key cannot pass for a
    // stored one.
    int StoredIdioma() { return (*engine)->GetSettings().GetInt("Idioma", -100); }

    // Declared before the engine so that it is destroyed after it: the folder outlasts the engine
    // using it.
    TempDir data;
    std::unique_ptr<TestEngine> engine;
};

TEST_F(TextosTest, AFreshInstallShowsEnglishAndStoresItWithTheFirstLabel) {
    Launch();
    EXPECT_EQ(StoredIdioma(), 1);
    EXPECT_EQ(Shown("Menu/Language"), "English");
    EXPECT_EQ(Shown("Menu/Moves", true), "MOVES");
    // The table holds this phrase as "You found all\nthe pieces!"; capitals are applied on the way
    // to the label, not stored.
    EXPECT_EQ(Shown("Menu/Phrase"), "YOU FOUND ALL\nTHE PIECES!");
    EXPECT_EQ(Shown("Menu/Settings"), "SETTINGS");
}

TEST_F(TextosTest, SwitchingToPortugueseChangesEveryShownLabelAtOnceAndARestartKeepsIt) {
    Launch();
    // The first star reaches the TestEngine, the second the engine it wraps.
    Textos::TrocarIdioma(**engine, Idiomas::PORTUGUES);
    EXPECT_EQ(StoredIdioma(), 2);
    EXPECT_EQ(Shown("Menu/Language"), "Português");
    EXPECT_EQ(Shown("Menu/Moves", true), "JOGADAS");
    EXPECT_EQ(Shown("Menu/Phrase"), "VOCÊ ENCONTROU\nAS PEÇAS!") << "accents and the line break survive";
    EXPECT_EQ(Shown("Menu/Settings"), "CONFIGURAÇÕES") << "ç becomes Ç, õ becomes Õ";

    Restart();
    EXPECT_EQ(Shown("Menu/Language"), "Português");
    EXPECT_EQ(StoredIdioma(), 2);
    Textos::TrocarIdioma(**engine, Idiomas::INGLES);
    EXPECT_EQ(Shown("Menu/Language"), "English");
    EXPECT_EQ(StoredIdioma(), 1);
}

TEST_F(TextosTest, ALabelOnAHiddenPanelTakesTheNewLanguageWhenShown) {
    Launch();
    (*engine)->Find("Canvas/Victory")->SetActive(true);
    // Showing the panel once gives the label its English text, so the later check can tell a
    // skipped label from one never filled.
    EXPECT_EQ(Shown("Victory/Next"), "Next Level");
    (*engine)->Find("Canvas/Victory")->SetActive(false);
    Textos::TrocarIdioma(**engine, Idiomas::PORTUGUES);
    EXPECT_EQ(Shown("Victory/Next"), "Next Level") << "skipped while hidden";
    (*engine)->Find("Canvas/Victory")->SetActive(true);
    // No second switch is needed: becoming active makes the label read the current table.
    EXPECT_EQ(Shown("Victory/Next"), "Próxima fase");
}

TEST_F(TextosTest, AStoredIdiomaThatIsNoLanguageCountsAsAbsent) {
    // The languages are stored as 1 and 2, so 0 and 3 probe the values just outside.
    for (int stored : {0, 3, -1, 7}) {
        SCOPED_TRACE(stored);
        // Launch does not drop the table, so without this the second pass would reuse the one
        // built in the first.
        Textos::Reset();
        Launch(stored);
        EXPECT_EQ(Shown("Menu/Language"), "English");
        EXPECT_EQ(StoredIdioma(), 1);
    }
}

TEST_F(TextosTest, SwitchingToNoLanguageKeepsTheTableAndKeyAndRewritesTheLabels) {
    Launch();
    Textos::TrocarIdioma(**engine, Idiomas::PORTUGUES);
    for (Idiomas other : {Idiomas::_chaveInicial, Idiomas::_chaveFinal, static_cast<Idiomas>(7)}) {
        SCOPED_TRACE(static_cast<int>(other));
        (*engine)->Find("Canvas/Menu/Language")->GetComponent<engine::Text>()->SetText("stale");
        Textos::TrocarIdioma(**engine, other);
        EXPECT_EQ(Shown("Menu/Language"), "Português");
        EXPECT_EQ(StoredIdioma(), 2);
    }
}

TEST_F(TextosTest, APlainLabelGoesBeforeARichOneAndABinderWithoutALabelDoesNothing) {
    Launch();
    EXPECT_EQ(Shown("Menu/Both"), "Sound");
    // The rich label keeps its scene text, since the binder writes to the plain one alone.
    EXPECT_EQ(Shown("Menu/Both", true), "rich");
    auto* bare = (*engine)->Find("Canvas/Menu/Bare")->GetComponent<UITextsHelper>();
    bare->AtualizarTexto();
    EXPECT_FALSE(bare->text);
    EXPECT_FALSE(bare->tmp);
}

TEST_F(TextosTest, KeysWithoutTextReadNotAvailable) {
    Launch();
    const int end = static_cast<int>(ChaveTextos::_fimDasChaves);
    // 0, 3, 17 and 18 are slots inside the table without text; end, end + 1 and -1 lie outside the
    // keys.
    for (int key : {0, 3, 17, 18, end, end + 1, -1}) {
        EXPECT_EQ(Textos::GetInstance(**engine)->ObterTexto(static_cast<ChaveTextos>(key)), "n/a") << key;
    }
    EXPECT_EQ(Textos::GetInstance(**engine)->ObterTexto(ChaveTextos::MAIS_JOGADAS), "+3 Moves");
    Textos::TrocarIdioma(**engine, Idiomas::PORTUGUES);
    EXPECT_EQ(Textos::GetInstance(**engine)->ObterTexto(ChaveTextos::_chaveFinal), "n/a");
    EXPECT_EQ(Textos::GetInstance(**engine)->ObterTexto(ChaveTextos::FRASE_DERROTA), "Você não encontrou\nas peças!");
}

TEST_F(TextosTest, EveryKeyHasTextInBothLanguagesWithTheSameNumberSlot) {
    Launch();
    Textos::TrocarIdioma(**engine, Idiomas::INGLES);
    // English texts are copied out first, because the switch below replaces what the lookups
    // return.
    std::vector<std::string> english;
    for (int key = 1; key < static_cast<int>(ChaveTextos::_fimDasChaves); ++key)
        english.push_back(Textos::GetInstance(**engine)->ObterTexto(static_cast<ChaveTextos>(key)));
    Textos::TrocarIdioma(**engine, Idiomas::PORTUGUES);
    for (int key = 1; key < static_cast<int>(ChaveTextos::_fimDasChaves); ++key) {
        const std::string portuguese = Textos::GetInstance(**engine)->ObterTexto(static_cast<ChaveTextos>(key));
        // Keys start at 1 and the vector at 0, so key 1 is english[0].
        const std::string& en = english[key - 1];
        // Compares the two answers, so a key with no text in either language passes, while one
        // translated on only one side fails.
        EXPECT_EQ(en == "n/a", portuguese == "n/a") << key;
        EXPECT_EQ(en.find("{n}") != std::string::npos, portuguese.find("{n}") != std::string::npos) << key;
    }
    // The number replaces the {n} slot.
    EXPECT_EQ(Textos::GetInstance(**engine)->ObterTexto(ChaveTextos::NIVEL, 7), "NÍVEL 7");
    EXPECT_EQ(Textos::GetInstance(**engine)->ObterTexto(ChaveTextos::RECOMPENSA_EM, 3), "Recompensa em 3 s");
}

// The first table's slots, 0 to 18, read exactly as they always have; every text added since lives beyond them.
TEST_F(TextosTest, TheFirstTablesSlotsKeepTheirTextsAndItsEndSlotHasNone) {
    struct Slot {
        // A plain number rather than the enumerator, so renumbering the keys fails here.
        int key;
        const char* en;
        const char* pt;
    };
    const Slot slots[] = {
        {0, "n/a", "n/a"},
        {1, "Assist", "Ajuda"},
        {2, "Moves", "Jogadas"},
        {3, "n/a", "n/a"},
        {4, "Watch an ad to get more assists", "Assista um anúncio para ganhar mais ajudas"},
        {5, "Settings", "Configurações"},
        {6, "Sound", "Som"},
        {7, "Language", "Idioma"},
        {8, "English", "Português"},
        {9, "Rate", "Avaliar"},
        {10, "You Won", "Vitória"},
        {11, "You found all\nthe pieces!", "Você encontrou\nas peças!"},
        {12, "Next Level", "Próxima fase"},
        {13, "You Lose", "Derrota"},
        {14, "You haven't found\nall the pieces!", "Você não encontrou\nas peças!"},
        {15, "Play Again", "Jogar novamente"},
        {16, "+3 Moves", "+3 Jogadas"},
        {17, "n/a", "n/a"},
        {18, "n/a", "n/a"},
    };
    Launch();
    for (Idiomas idioma : {Idiomas::INGLES, Idiomas::PORTUGUES}) {
        Textos::TrocarIdioma(**engine, idioma);
        for (const Slot& slot : slots)
            EXPECT_EQ(Textos::GetInstance(**engine)->ObterTexto(static_cast<ChaveTextos>(slot.key)),
                      idioma == Idiomas::INGLES ? slot.en : slot.pt)
                << slot.key;
    }
}

}  // namespace
