// What a screen reader is told on the game scene: the names of the menu, a dealt board, a turned card and the
// dimmed "+3 Moves", what a turn announces, and a mode's setup and end.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/GameScene.h"
#include "core/MemoryGameCard.h"
#include "core/modes/ModeBoard.h"
#include "engine/ui/Accessible.h"

namespace {

class AccessibleModelTest : public GameScene {
protected:
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const engine::AccessibleNode& node : E().GetAccessibility().Nodes()) names.push_back(node.name);
        return names;
    }
    const engine::AccessibleNode* Named(const std::string& name) {
        for (const engine::AccessibleNode& node : E().GetAccessibility().Nodes())
            if (node.name == name) return &node;
        return nullptr;
    }
    std::vector<MemoryGameCard*> Cards() {
        std::vector<MemoryGameCard*> cards;
        for (engine::GameObject* o : E().Find("Canvas/Gameplay/Board/Grid")->Children())
            if (auto* card = o->ActiveInHierarchy() ? o->GetComponent<MemoryGameCard>() : nullptr)
                cards.push_back(card);
        return cards;
    }
    // A tap on the screen-reader node's rectangle, as the page's mirror sends it.
    void Activate(const std::string& name) {
        const engine::AccessibleNode* node = Named(name);
        ASSERT_NE(node, nullptr) << name;
        E().Tap(node->rect.Center());
        engine->Advance(1.0);
    }
};

TEST_F(AccessibleModelTest, TheMenuAndADealtBoardAreNamedAndACardSaysItsFaceOnceTurned) {
    Launch();
    const std::vector<std::string> menu = Names();
    EXPECT_NE(std::find(menu.begin(), menu.end(), "Sound on"), menu.end());
    ASSERT_NE(Named("LEVEL 1"), nullptr) << ::testing::PrintToString(menu);

    Activate("LEVEL 1");
    const std::vector<MemoryGameCard*> cards = Cards();
    const std::string count = std::to_string(cards.size());
    ASSERT_NE(Named("Card 1 of " + count + ", face down"), nullptr) << ::testing::PrintToString(Names());
    EXPECT_NE(Named("Card " + count + " of " + count + ", face down"), nullptr);
    EXPECT_NE(Named("Pause"), nullptr);
    // No ad service in the tests: the button is drawn dimmed and says why.
    const engine::AccessibleNode* more = nullptr;
    for (const engine::AccessibleNode& node : E().GetAccessibility().Nodes())
        if (node.name.ends_with(", no ad available")) more = &node;
    ASSERT_NE(more, nullptr) << ::testing::PrintToString(Names());
    EXPECT_TRUE(more->disabled);

    // A turned card says its face, and so does the announcement; its pair is then a pair.
    E().GetAccessibility().TakeAnnouncements();
    Activate("Card 1 of " + count + ", face down");
    const std::vector<std::string> turned = E().GetAccessibility().TakeAnnouncements();
    ASSERT_EQ(turned.size(), 1u);
    const std::string& face = turned[0];
    EXPECT_FALSE(face.empty());
    EXPECT_EQ(face.find("face_"), std::string::npos) << "a shape is named by its word: " << face;
    EXPECT_NE(Named("Card 1, " + face), nullptr) << ::testing::PrintToString(Names());

    std::size_t pair = 1;
    while (cards[pair]->FrontSprite() != cards[0]->FrontSprite()) ++pair;
    Activate("Card " + std::to_string(pair + 1) + " of " + count + ", face down");
    engine->Advance(1.0);
    const std::vector<std::string> said = E().GetAccessibility().TakeAnnouncements();
    ASSERT_EQ(said.size(), 2u) << ::testing::PrintToString(said);
    EXPECT_EQ(said[0], face);
    EXPECT_TRUE(said[1].starts_with("Pair. ")) << said[1];
    EXPECT_TRUE(said[1].ends_with(" moves left")) << said[1];
    // Found cards fade out in their places and say so.
    const engine::AccessibleNode* found = Named("Card 1, found");
    ASSERT_NE(found, nullptr) << ::testing::PrintToString(Names());
    EXPECT_TRUE(found->disabled);
}

// Free play, two players and the computer from the setup to the end panel: the card count and its two buttons are
// named, and the end is said as the panel shows, its lines read there too.
TEST_F(AccessibleModelTest, AModeIsNamedFromItsSetupToItsEnd) {
    struct Case {
        const char* mode;       // as the menu's Mode button reads it
        const char* firstTurn;  // said as the cards are dealt, if anything
        const char* ending;
    };
    for (const Case& c :
         {Case{"Mode: Free play", nullptr, "New best!"},
          Case{"Mode: Two players", "Player 1: turn", "Player 1: 3 pairs. Player 2: 0 pairs. Player 1 wins!"},
          Case{"Mode: Against the computer", "You: turn", "You: 3 pairs. Computer: 0 pairs. You win!"}}) {
        SCOPED_TRACE(c.mode);
        Launch();
        for (int i = 0; i < 4 && !Named(c.mode); ++i) ASSERT_TRUE(engine->Tap("Canvas/Menu/Mode"));
        ASSERT_NE(Named(c.mode), nullptr) << ::testing::PrintToString(Names());
        ASSERT_TRUE(engine->Tap("Canvas/Menu/Play"));
        engine->Advance(0.5);
        ASSERT_NE(Named("More cards"), nullptr) << ::testing::PrintToString(Names());
        for (int i = 0; i < 20 && !Named("6 Cards"); ++i) Activate("Fewer cards");
        const engine::AccessibleNode* count = Named("6 Cards");
        ASSERT_NE(count, nullptr) << ::testing::PrintToString(Names());
        EXPECT_EQ(count->role, engine::AccessibleNode::Role::Text);
        Activate("Start");

        const Match& match = *E().Find("Canvas/Modes/Game")->GetComponent<ModeBoard>()->GetMatch();
        const std::vector<std::string> dealt = E().GetAccessibility().TakeAnnouncements();
        EXPECT_EQ(dealt, c.firstTurn ? std::vector<std::string>{c.firstTurn} : std::vector<std::string>{})
            << "who plays first is said with the deal";
        for (int first = 0; first < 6; ++first)
            for (int second = first + 1; second < 6; ++second)
                if (match.PairAt(first) == match.PairAt(second)) {
                    Activate("Card " + std::to_string(first + 1) + " of 6, face down");
                    Activate("Card " + std::to_string(second + 1) + " of 6, face down");
                }
        engine->Advance(2.0);  // the end panel comes a second after the last pair
        const std::vector<std::string> said = E().GetAccessibility().TakeAnnouncements();
        ASSERT_FALSE(said.empty());
        EXPECT_TRUE(said.back().ends_with(c.ending)) << ::testing::PrintToString(said);
        EXPECT_EQ(said.back().find('\n'), std::string::npos) << said.back();
        bool read = false;  // the panel's result, whose lines are read as one text
        for (const engine::AccessibleNode& node : E().GetAccessibility().Nodes())
            read =
                read || (node.role == engine::AccessibleNode::Role::Text && node.name.find('\n') != std::string::npos);
        EXPECT_TRUE(read) << ::testing::PrintToString(Names());
        EXPECT_NE(Named("Play Again"), nullptr) << ::testing::PrintToString(Names());
    }
}

// A button with neither a label nor a speaker would be left out of what a screen reader finds.
TEST_F(AccessibleModelTest, EveryButtonOfTheGameSceneHasAName) {
    Launch();
    E().ForEachObject([&](engine::GameObject& object) {
        if (!object.GetComponent<engine::Button>()) return true;
        bool named = false;
        for (const engine::GameObject* o = &object; o && !named; o = o->Parent())
            named = o->GetComponent<engine::Speaks>() != nullptr;
        engine::ForEachInTree(object, [&](engine::GameObject& o) {
            named = named || o.GetComponent<engine::Label>() != nullptr;
            return !named;
        });
        EXPECT_TRUE(named) << object.Path();
        return true;
    });
}

TEST_F(AccessibleModelTest, TheModelChangesItsVersionOnlyWhenWhatItSaysChanges) {
    Launch();
    engine::Accessibility& model = E().GetAccessibility();
    const auto before = model.Version();
    engine->Advance(0.5);
    EXPECT_EQ(model.Version(), before);
    Activate("LEVEL 1");
    EXPECT_GT(model.Version(), before);
}

TEST_F(AccessibleModelTest, TheBoardAndTheAdPanelSpeakThePlayersLanguage) {
    struct Case {
        bool portuguese;  // switched on the menu
        const char* firstCard;
        const char* pause;
        const char* adOpen;
        const char* adClosed;
    };
    for (const Case& c :
         {Case{false, "Card 1 of 6, face down", "Pause", "Ad playing", "Ad closed"},
          Case{true, "Carta 1 de 6, virada para baixo", "Pausa", "Anúncio em exibição", "Anúncio fechado"}}) {
        SCOPED_TRACE(c.pause);
        Launch();
        if (c.portuguese) ASSERT_TRUE(engine->Tap("Canvas/Menu/Language"));
        E().Tap(E().Find("Canvas/Menu/Play")->WorldRect().Center());
        engine->Advance(1.0);
        EXPECT_NE(Named(c.firstCard), nullptr) << ::testing::PrintToString(Names());
        EXPECT_NE(Named(c.pause), nullptr);
        // The watching-an-ad panel says it opens and closes.
        E().GetAccessibility().TakeAnnouncements();
        E().Find("Canvas/AdPanel")->SetActive(true);
        E().Find("Canvas/AdPanel")->SetActive(false);
        EXPECT_EQ(E().GetAccessibility().TakeAnnouncements(), (std::vector<std::string>{c.adOpen, c.adClosed}));
    }
}

}  // namespace
