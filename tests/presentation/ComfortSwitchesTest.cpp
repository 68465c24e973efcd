// The menu's comfort switches on the real game scene. Motion: the system's preference until the player
// chooses, the choice stored under its own key and named on the switch in the current language. Text size:
// stored, and every label drawn larger from the next start on too.
#include <gtest/gtest.h>

#include <string>

#include "core/GameScene.h"
#include "core/ports/Motion.h"

namespace {

struct Stored {
    const char* name;
    int system;    // the system's preference, -1 for none known
    int player;    // the player's earlier choice, -1 for none
    bool reduced;  // what the game plays with
};

class MotionSwitch : public GameScene, public ::testing::WithParamInterface<Stored> {
protected:
    std::string Label() { return E().Find("Canvas/Menu/Motion/Label")->GetComponent<engine::Text>()->GetText(); }
};

TEST_P(MotionSwitch, ThePlayersChoiceWinsOverTheSystemAndATapStoresTheOther) {
    const Stored& p = GetParam();
    Launch();
    if (p.system >= 0) E().GetSettings().SetInt(motion::kSystemReducedMotionKey, p.system);
    if (p.player >= 0) E().GetSettings().SetInt(motion::kReducedMotionKey, p.player);
    Launch();  // as the next start finds them
    EXPECT_EQ(motion::Reduced(E().GetSettings()), p.reduced);
    EXPECT_EQ(Label(), p.reduced ? "Motion: Reduced" : "Motion: Full");

    ASSERT_TRUE(engine->Tap("Canvas/Menu/Motion"));
    EXPECT_EQ(E().GetSettings().GetInt(motion::kReducedMotionKey, -1), p.reduced ? 0 : 1);
    EXPECT_EQ(Label(), p.reduced ? "Motion: Full" : "Motion: Reduced");
    ASSERT_TRUE(engine->Tap("Canvas/Menu/Language"));
    EXPECT_EQ(Label(), p.reduced ? "Movimento: Completo" : "Movimento: Reduzido");
}

INSTANTIATE_TEST_SUITE_P(Stored, MotionSwitch,
                         ::testing::Values(Stored{"Nothing", -1, -1, false}, Stored{"SystemReduces", 1, -1, true},
                                           Stored{"SystemFull", 0, -1, false},
                                           Stored{"PlayerFullOverSystem", 1, 0, false},
                                           Stored{"PlayerReduced", 0, 1, true}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(GameScene, TheTextSizeSwitchIsStoredAndScalesTheLabelsAsDrawn) {
    Launch();
    const auto label = [&] { return E().Find("Canvas/Menu/TextSize/Label")->GetComponent<engine::Text>()->GetText(); };
    EXPECT_EQ(label(), "Text: Normal");
    EXPECT_EQ(E().TextScale(), 1);
    ASSERT_TRUE(engine->Tap("Canvas/Menu/TextSize"));
    EXPECT_EQ(label(), "Text: Large");
    EXPECT_EQ(E().GetSettings().GetInt("TextSize", -1), 1);
    EXPECT_GT(E().TextScale(), 1);

    Launch();  // the next start
    EXPECT_EQ(label(), "Text: Large");
    EXPECT_GT(E().TextScale(), 1);
    ASSERT_TRUE(engine->Tap("Canvas/Menu/TextSize"));
    EXPECT_EQ(E().GetSettings().GetInt("TextSize", -1), 0);
    EXPECT_EQ(E().TextScale(), 1);
}

}  // namespace
