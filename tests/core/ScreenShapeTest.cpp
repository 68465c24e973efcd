// The game on every shape of screen: the canvas a phone, a landscape phone or tablet gets, buttons a thumb
// can hit, the wide arrangement (the board at the full height in the middle, the counters and buttons beside
// it), and a phone turned in the middle of a level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "core/BoardPlayer.h"
#include "core/GameScene.h"

namespace {

struct Screen {
    const char* name;
    float width, height;  // CSS pixels
    engine::Vec2 canvas;  // canvas units
};

// Phones in portrait (9:16, 9:20) keep 1080 units across; a wide screen gets the reference turned on its
// side, grown to its shape: the short side of a phone is 1080 units either way.
const Screen kScreens[] = {
    {"phone 9:16", 360, 640, {1080, 1920}},           {"phone 9:20", 412, 915, {1080, 2398.5437f}},
    {"phone sideways", 915, 412, {2398.5437f, 1080}}, {"small phone sideways", 640, 360, {1920, 1080}},
    {"window 16:9", 960, 540, {1920, 1080}},          {"tablet 4:3", 1024, 768, {1920, 1440}},
    {"tablet 16:10", 1280, 800, {1920, 1200}},
};

bool Inside(const engine::Rect& inner, const engine::Rect& outer, float slack = 0.5f) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
           inner.x + inner.width <= outer.x + outer.width + slack &&
           inner.y + inner.height <= outer.y + outer.height + slack;
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

class ScreenShape : public GameScene {
protected:
    // Starts on the menu with `level` reached.
    void Start(int level = 1) {
        std::ofstream(data.Path() / "settings.json") << "{\"CurrentLevel\": " << level << "}";
        Launch();
    }
    void Show(const Screen& screen) {
        E().SetScreenShape({screen.width, screen.height});
        engine->Frame();
    }
    engine::Rect Rect(const std::string& path) { return E().Find(path)->WorldRect(); }
    // CSS pixels per canvas unit: the canvas is fitted into the screen.
    static float Scale(const Screen& screen, engine::Vec2 canvas) {
        return std::min(screen.width / canvas.x, screen.height / canvas.y);
    }
    std::vector<engine::Rect> CardRects() {
        std::vector<engine::Rect> rects;
        rects.reserve(static_cast<std::size_t>(Board().CardCount()));
        for (int i = 0; i < Board().CardCount(); ++i) rects.push_back(Board().CardAt(i)->gameObject()->WorldRect());
        return rects;
    }
};

TEST_F(ScreenShape, EachScreenGetsACanvasOfItsShapeWithButtonsAThumbCanHit) {
    Start();
    ASSERT_TRUE(engine->Tap("Canvas/Menu/Play"));
    engine->Advance(1.0);
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(screen.name);
        Show(screen);
        const engine::Vec2 canvas = E().CanvasSize();
        EXPECT_NEAR(canvas.x, screen.canvas.x, 0.01f);
        EXPECT_NEAR(canvas.y, screen.canvas.y, 0.01f);
        // Every button of the scene but the cards (the menu's, the panels', the modes'), 48 pixels each way.
        const float scale = Scale(screen, canvas);
        E().ForEachObject([&](engine::GameObject& object) {
            if (object.Path().find("Templates") != std::string::npos || object.Path().find("Grid") != std::string::npos)
                return false;
            if (object.GetComponent<engine::Button>()) {
                const engine::Rect r = object.WorldRect();
                EXPECT_GE(std::min(r.width, r.height) * scale, 48.0f) << object.Path();
            }
            return true;
        });
    }
}

// Held sideways, on a landscape tablet or in a wide window: the board takes the full height in the middle,
// the level, the moves, Pause, the sound switch and "+3 Moves" stand beside it, and the menu's buttons beside
// the logo, all inside the screen and clear of one another.
TEST_F(ScreenShape, AWideScreenHasTheBoardAtFullHeightAndTheControlsBesideIt) {
    Start();
    ASSERT_TRUE(engine->Tap("Canvas/Menu/Play"));
    engine->Advance(1.0);
    const std::vector<std::string> beside = {"Canvas/Gameplay/Level", "Canvas/Gameplay/Moves", "Canvas/Gameplay/Pause",
                                             "Canvas/Sound", "Canvas/Gameplay/MoreMoves"};
    const std::vector<std::string> menu = {"Canvas/Menu/Logo", "Canvas/Menu/Mode", "Canvas/Menu/Play",
                                           "Canvas/Menu/Language", "Canvas/Menu/Rate"};
    for (const Screen& screen : kScreens) {
        if (screen.width <= screen.height) continue;
        SCOPED_TRACE(screen.name);
        Show(screen);
        const engine::Vec2 canvas = E().CanvasSize();
        const engine::Rect whole{0, 0, canvas.x, canvas.y};
        const engine::Rect board = Rect("Canvas/Gameplay/Board");
        EXPECT_GE(board.height, canvas.y - 100);
        EXPECT_NEAR(board.x + board.width / 2, canvas.x / 2, 0.5f);
        for (const engine::Rect& card : CardRects()) EXPECT_TRUE(Inside(card, board));
        for (const std::string& path : beside) {
            EXPECT_TRUE(Inside(Rect(path), whole)) << path;
            EXPECT_FALSE(Overlap(Rect(path), board)) << path;
        }
        for (const std::string& a : menu) {
            EXPECT_TRUE(Inside(Rect(a), whole)) << a;
            for (const std::string& b : menu)
                if (a < b) {
                    EXPECT_FALSE(Overlap(Rect(a), Rect(b))) << a << " and " << b;
                }
        }
        EXPECT_TRUE(Inside(Rect("Canvas/PausePanel/Content"), {0, -2000, canvas.x, canvas.y + 4000}));
    }
}

// A phone turned during a level of many cards with a short last row: the dealt cards fit the new board at
// once and the level plays on; turned back, every card is where it was.
TEST_F(ScreenShape, APhoneTurnedInALevelFitsTheCardsToTheNewBoard) {
    Start(18);
    ASSERT_TRUE(engine->Tap("Canvas/Menu/Play"));
    engine->Advance(1.5);
    const Screen& portrait = kScreens[0];
    const Screen& sideways = kScreens[2];
    Show(portrait);
    const std::vector<engine::Rect> upright = CardRects();
    const int rowsUpright = Board().CardCount() / Board().MaxCardsInRow();
    ASSERT_GT(upright.size(), 10u);

    Show(sideways);
    const engine::Rect board = Rect("Canvas/Gameplay/Board");
    for (const engine::Rect& card : CardRects()) EXPECT_TRUE(Inside(card, board));
    EXPECT_LT(Board().CardCount() / Board().MaxCardsInRow(), rowsUpright) << "more cards to a row on a wide board";
    engine::Rect block = CardRects()[0];
    for (const engine::Rect& card : CardRects()) {
        const float right = std::max(block.x + block.width, card.x + card.width);
        const float bottom = std::max(block.y + block.height, card.y + card.height);
        block.x = std::min(block.x, card.x);
        block.y = std::min(block.y, card.y);
        block = {block.x, block.y, right - block.x, bottom - block.y};
    }
    EXPECT_TRUE(block.width >= 0.8f * board.width || block.height >= 0.8f * board.height) << "the cards fill the board";
    BoardPlayer player(*engine, Board());
    EXPECT_TRUE(player.PlayTurn(true));

    Show(portrait);
    const std::vector<engine::Rect> back = CardRects();
    ASSERT_EQ(back.size(), upright.size());
    for (std::size_t i = 0; i < back.size(); ++i) EXPECT_EQ(back[i], upright[i]) << "card " << i;
}

}  // namespace
