// The card on its own: clicks and the lock, comparisons, the turn with its half-way sprite change, the fades.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/MemoryGameCard.h"
#include "engine/Engine.h"
#include "engine/ui/Draw.h"
#include "support/TestEngine.h"

using testing_support::TestEngine;

namespace {

// Tests one card in an engine that is stepped frame by frame, so turns and fades can be checked at
// exact points in time. The fixture loads a scene holding the card, attaches an event recorder,
// then gives the card its back and front sprites. Each test calls the card directly or taps its
// button, runs a counted number of frames, and reads the sprite, rotations, colour and recorded
// events. Turns and fades advance only with frames, so a call alone changes just its starting
// state.
const char* const kCardFixtures = MEMORY_GAME_TEST_FIXTURES "/../core/fixtures";

// Writes every event a card raises as "Clicked", "GoodMatch a b" or "BadMatch a b" (a, b: card names).
struct CardEvents {
    std::vector<std::string> seen;
    // The handlers capture this recorder's address, so it must stay in place for as long as a
    // watched card can raise events.
    void Watch(MemoryGameCard* card) {
        card->Clicked.Add(this, "c", [this](MemoryGameCard* c) { seen.push_back("Clicked " + Name(c)); });
        card->GoodMatch.Add(this, "g", [this](MemoryGameCard* a, MemoryGameCard* b) {
            seen.push_back("GoodMatch " + Name(a) + " " + Name(b));
        });
        card->BadMatch.Add(this, "b", [this](MemoryGameCard* a, MemoryGameCard* b) {
            seen.push_back("BadMatch " + Name(a) + " " + Name(b));
        });
    }
    static std::string Name(MemoryGameCard* c) { return c ? c->gameObject()->Name() : "none"; }
};

// The constructor's order matters: the scene must be loaded before the card can be found, and the
// card found before it is watched. The sprites load through the engine's assets, and the card,
// back and face pointers are never deleted here.
class CardTest : public ::testing::Test {
protected:
    CardTest() : engine(kCardFixtures, {"scenes/card.json"}) {
        engine->LoadSceneNow(0);
        card = Card("Canvas/Card");
        events.Watch(card);
        back = Sprite("sprites/back_0.png");
        face = Sprite("sprites/face_0.png");
        card->Init(back);
        card->SetFrontSprite(face);
    }
    // The path must name an object in the loaded scene, because the result of Find is used
    // unchecked.
    MemoryGameCard* Card(const std::string& path) { return engine->Find(path)->GetComponent<MemoryGameCard>(); }
    engine::Sprite* Sprite(const std::string& path) { return engine->Assets().Load<engine::Sprite>(path); }
    // Clones the card as it stands at the moment of the call, under the same canvas, so a test
    // that wants a fresh copy must take it before changing the original.
    MemoryGameCard* Copy() {
        return engine->Instantiate(*card->gameObject(), engine->Find("Canvas"))->GetComponent<MemoryGameCard>();
    }
    engine::Image* Image() { return card->ButtonImage(); }
    engine::Quat ContentRotation() { return card->CardContent()->LocalRotation(); }
    engine::Quat ButtonRotation() { return card->ButtonObject()->LocalRotation(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame();
    }

    TestEngine engine;
    MemoryGameCard* card = nullptr;
    CardEvents events;
    engine::Sprite* back = nullptr;
    engine::Sprite* face = nullptr;
};

// Half a turn about the vertical axis. The content and the button inside it both end here, and the
// two half turns add up to a full one, so the face is not seen mirrored.
const engine::Quat kFaceUp = engine::Quat::FromEuler(0, 180, 0);

TEST_F(CardTest, ATapRaisesClickedOnlyWhileCanClickAndTheButtonIsEnabled) {
    struct Case {
        bool canClick, interactable, raised;
    };
    // The first case proves the tap lands; each of the others switches off one condition, so
    // either alone must be enough to silence the card.
    for (Case c : {Case{true, true, true}, Case{false, true, false}, Case{true, false, false}}) {
        events.seen.clear();
        card->canClick = c.canClick;
        card->CardButton()->SetInteractable(c.interactable);
        engine.Tap("Canvas/Card/Content/Button");
        EXPECT_EQ(events.seen, c.raised ? std::vector<std::string>{"Clicked Card"} : std::vector<std::string>{})
            << "canClick " << c.canClick << ", interactable " << c.interactable;
    }
}

// The board's rules decide the match from the faces; the card raises the event of that decision, on itself
// first, whatever sprites the two show.
TEST_F(CardTest, CompairToCardRaisesTheRulesDecisionOnTheCalledCardWithItFirst) {
    MemoryGameCard* other = Copy();
    other->gameObject()->SetName("Other");
    // The two faces differ on purpose: a card that compared sprites itself would raise BadMatch in
    // the first pass, where match is true.
    card->SetFrontSprite(Sprite("sprites/face_1.png"));
    other->SetFrontSprite(Sprite("sprites/face_2.png"));
    for (bool match : {true, false}) {
        events.seen.clear();
        card->CompairToCard(other, match);
        EXPECT_EQ(events.seen, std::vector<std::string>{match ? "GoodMatch Card Other" : "BadMatch Card Other"});
    }
}

TEST_F(CardTest, ACopiedCardClicksThroughItsOwnButton) {
    MemoryGameCard* copy = Copy();
    CardEvents copyEvents;
    copyEvents.Watch(copy);
    // The button sits in the content, which sits in the card, so two steps up must reach the copy
    // and not the original.
    EXPECT_EQ(copy->CardButton()->gameObject()->Parent()->Parent(), copy->gameObject());
    copy->CardButton()->Click();
    EXPECT_EQ(copyEvents.seen, std::vector<std::string>{"Clicked Card(Clone)"});
    EXPECT_TRUE(events.seen.empty());
}

// 60 frames a second, a turn of 0.45 s: t grows by 1/27 a frame, passes 0.5 at frame 14 and 1 at frame 27.
TEST_F(CardTest, FlipShowsTheFaceOnTheFirstFramePastHalfWayAndEndsOnTheTargetExactly) {
    card->FlipCard(0.45f);
    EXPECT_TRUE(card->IsShowing()) << "IsShowing turns at once";
    EXPECT_EQ(ContentRotation(), engine::Quat{});
    // t is 13/27, about 0.48, which puts the content near 87 degrees with the back still shown.
    Frames(13);
    EXPECT_EQ(Image()->ShownSprite(), back);
    EXPECT_EQ(ButtonRotation(), engine::Quat{});
    const float yaw = std::fabs(ContentRotation().YawDegrees());  // nearly edge-on
    EXPECT_GT(yaw, 80);
    EXPECT_LT(yaw, 90);
    Frames(1);
    EXPECT_EQ(Image()->ShownSprite(), face);
    EXPECT_EQ(ButtonRotation(), kFaceUp);
    // 28 frames in all, one more than the 27 needed, so rounding in t cannot leave the turn
    // unfinished.
    Frames(14);
    EXPECT_EQ(ContentRotation(), kFaceUp);
    EXPECT_EQ(engine->Routines().Count(), 0);

    card->FlipCard(0.45f);
    EXPECT_FALSE(card->IsShowing());
    Frames(28);
    EXPECT_EQ(ContentRotation(), engine::Quat{});
    EXPECT_EQ(ButtonRotation(), engine::Quat{});
    EXPECT_EQ(Image()->ShownSprite(), back);
}

// One step crosses both the half-way point and the end, so the sprite change must not depend on a
// frame falling between them. At 60 frames a second, 0.01 s takes t to about 1.67.
TEST_F(CardTest, AShortTurnCompletesAtTheNextFrameWithTheNewSideShown) {
    for (float time : {0.0f, 0.01f}) {  // 0.01 s: one frame carries t from 0 past the end
        MemoryGameCard* c = Copy();
        c->SetFrontSprite(face);
        c->FlipCard(time);
        EXPECT_EQ(c->ButtonImage()->ShownSprite(), back) << time;
        engine.Frame();
        EXPECT_EQ(c->CardContent()->LocalRotation(), kFaceUp) << time;
        EXPECT_EQ(c->ButtonObject()->LocalRotation(), kFaceUp) << time;
        EXPECT_EQ(c->ButtonImage()->ShownSprite(), face) << time;
        EXPECT_EQ(engine->Routines().Count(), 0) << time;
    }
}

TEST_F(CardTest, InitShowsTheNewBackAtOnceWhateverTheOrientation) {
    card->FlipCard(0);
    engine.Frame();
    // Without the face showing first, the checks below would not prove that Init replaces it on a
    // turned card.
    ASSERT_EQ(Image()->ShownSprite(), face);
    engine::Sprite* otherBack = Sprite("sprites/back_1.png");
    card->Init(otherBack);
    EXPECT_EQ(Image()->ShownSprite(), otherBack);
    EXPECT_EQ(card->BackSprite(), otherBack);
    EXPECT_TRUE(card->IsShowing());
    EXPECT_EQ(ContentRotation(), kFaceUp);
}

TEST_F(CardTest, FadeOutStartsOpaqueDisablesTheButtonAtOnceAndEndsTransparent) {
    // The starting alpha of 0.5 shows that the fade resets it to 1 and keeps the other channels.
    // Fading from 0.5 would give 0.25 half-way, not the 0.5 expected after 15 of 30 frames.
    Image()->SetColor({0.2f, 0.4f, 0.6f, 0.5f});
    card->DisableCard(0.5f);
    EXPECT_FALSE(card->CardButton()->Interactable());
    EXPECT_EQ(Image()->GetColor(), (engine::Color{0.2f, 0.4f, 0.6f, 1}));
    Frames(15);
    EXPECT_NEAR(Image()->GetColor().a, 0.5f, 1e-5);
    Frames(16);
    EXPECT_EQ(Image()->GetColor(), (engine::Color{0.2f, 0.4f, 0.6f, 0}));
    EXPECT_FALSE(card->CardButton()->Interactable());
    EXPECT_EQ(engine->Routines().Count(), 0);
}

// The image a card fades is found once; a copy (as the board deals them) fades its own, and the sprite stays drawn.
TEST_F(CardTest, AFadingCopyDrawsItsSpriteOnItsOwnButtonAtTheFadesAlpha) {
    card->DisableCard(0.5f);  // the original looks its image up before the copy exists
    engine.Frame();
    MemoryGameCard* copy = Copy();
    copy->Init(face);
    copy->EnableCard(0.5f);
    Frames(15);
    const std::vector<engine::DrawItem> items = engine->DrawList();
    // Returns a pointer into items, or null when the card's button is not drawn; the loop must go
    // by reference for that pointer to stay valid.
    const auto drawn = [&](MemoryGameCard* c) -> const engine::DrawItem* {
        for (const engine::DrawItem& item : items)
            if (item.object == c->ButtonObject()) return &item;
        return nullptr;
    };
    const engine::DrawItem* fadingIn = drawn(copy);
    ASSERT_NE(fadingIn, nullptr);
    EXPECT_EQ(fadingIn->sprite, face);
    EXPECT_NEAR(fadingIn->color.a, 0.5f, 1e-5);
    EXPECT_EQ(copy->ButtonImage(), copy->ButtonObject()->GetComponent<engine::Image>());
    const engine::DrawItem* fadingOut = drawn(card);
    ASSERT_NE(fadingOut, nullptr);
    EXPECT_EQ(fadingOut->sprite, back);
    // The original has run 16 of its 30 frames when the copy has run 15, so its alpha is 1 -
    // 16/30.
    EXPECT_NEAR(fadingOut->color.a, 0.5f - 1.0f / 30, 1e-5) << "the original fades on, one frame ahead";
}

// EnableCard gives the button back only when the fade ends, so a half-visible card takes no taps.
TEST_F(CardTest, FadeInKeepsADisabledButtonDisabledUntilItEnds) {
    card->DisableCard(0);
    engine.Frame();
    ASSERT_EQ(Image()->GetColor().a, 0);
    card->EnableCard(0.5f);
    EXPECT_EQ(Image()->GetColor().a, 0);
    Frames(15);
    EXPECT_NEAR(Image()->GetColor().a, 0.5f, 1e-5);
    engine.Tap("Canvas/Card/Content/Button");
    EXPECT_FALSE(card->CardButton()->Interactable());
    EXPECT_TRUE(events.seen.empty()) << "a tap during the fade does not reach the card";
    Frames(15);  // with the tap's frame, 31 frames: past the end whatever the rounding of t
    EXPECT_EQ(Image()->GetColor().a, 1);
    EXPECT_TRUE(card->CardButton()->Interactable());
    engine.Tap("Canvas/Card/Content/Button");
    EXPECT_EQ(events.seen, std::vector<std::string>{"Clicked Card"});
}

// Even with no duration the end state arrives with the next frame, not inside the call, so the
// button is still disabled right after EnableCard.
TEST_F(CardTest, AZeroFadeCompletesAtTheNextFrame) {
    card->DisableCard(0);
    engine.Frame();
    EXPECT_EQ(Image()->GetColor().a, 0);
    card->EnableCard(0);
    EXPECT_FALSE(card->CardButton()->Interactable());
    engine.Frame();
    EXPECT_EQ(Image()->GetColor().a, 1);
    EXPECT_TRUE(card->CardButton()->Interactable());
}

TEST_F(CardTest, MoveToPositionMovesOnlyTheContent) {
    card->MoveToPosition({222.75f, 0, 0});
    EXPECT_EQ(card->CardContent()->LocalPosition(), (engine::Vec3{222.75f, 0, 0}));
    EXPECT_EQ(card->gameObject()->LocalPosition(), (engine::Vec3{}));
    // World rectangles follow the move only after a layout. The button's left edge lies on the
    // card's when the content is at its origin, so the gap equals the offset.
    engine->UpdateLayout();
    EXPECT_FLOAT_EQ(card->ButtonObject()->WorldRect().x - card->gameObject()->WorldRect().x, 222.75f);
}

}  // namespace
