// An object's rectangle for a wide canvas: read from a scene's "wide" rect, taken while the canvas is wide,
// given back when it turns tall, each keeping what was changed while it was in use, and copied with a template.
#include <gtest/gtest.h>

#include <string>

#include "core/TempAssets.h"
#include "engine/SceneLoader.h"
#include "support/TestEngine.h"

namespace {

class WideRect : public ::testing::Test {
protected:
    WideRect() {
        assets.Write("scenes/s.json", R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}],
          "children": [{"name": "Box", "rect": {"anchor": [0.5, 1], "pivot": [0.5, 1], "size": [200, 100],
                                                "wide": {"anchor": [0, 0.5], "position": [300, 0]}}}]}]})");
        engine =
            std::make_unique<testing_support::TestEngine>(assets.Root(), std::vector<std::string>{"scenes/s.json"});
        (*engine)->LoadSceneNow(0);
        (*engine)->CanvasResized.Add(this, &kKey, [this] { ++resized; });
    }
    void Turn(engine::Vec2 screen) {
        (*engine)->SetScreenShape(screen);
        engine->Frame();
    }
    engine::GameObject& Box() { return *(*engine)->Find("Canvas/Box"); }

    static constexpr char kKey = 0;
    testing_support::TempAssets assets;
    std::unique_ptr<testing_support::TestEngine> engine;
    int resized = 0;
};

TEST_F(WideRect, TheCanvasTurnsAndEachShapeKeepsItsOwnRectangle) {
    EXPECT_EQ(Box().WorldRect(), (engine::Rect{440, 0, 200, 100}));  // no screen: the reference, tall
    Turn({915, 412});
    EXPECT_TRUE((*engine)->CanvasIsWide());
    // The wide rect replaces the keys it names: anchored to the left middle, the pivot and size kept.
    EXPECT_EQ(Box().WorldRect(), (engine::Rect{200, 540, 200, 100}));
    Box().Transform().sizeDelta = {400, 100};  // changed while wide
    Turn({412, 915});
    EXPECT_EQ(Box().Transform().sizeDelta, (engine::Vec2{200, 100}));
    EXPECT_EQ(Box().WorldRect().y, 0);
    Turn({960, 540});
    EXPECT_EQ(Box().WorldRect(), (engine::Rect{100, 540, 400, 100}));
    // A copy made while wide turns with the canvas as the original does.
    engine::GameObject* copy = (*engine)->Instantiate(Box(), (*engine)->Find("Canvas"));
    Turn({540, 960});
    engine->Frame();
    EXPECT_EQ(copy->WorldRect(), Box().WorldRect());
    EXPECT_EQ(copy->WorldRect(), (engine::Rect{440, 0, 200, 100}));
    // Raised once for each new canvas size, never for a frame that leaves the size as it was.
    EXPECT_EQ(resized, 4);
}

TEST_F(WideRect, AWideRectOfUnknownKeysRefusesTheScene) {
    assets.Write("scenes/bad.json", R"({"objects": [{"name": "A", "rect": {"wide": {"wide": {}}}}]})");
    testing_support::TestEngine bad(assets.Root(), {"scenes/bad.json"});
    EXPECT_THROW(bad->LoadSceneNow(0), engine::SceneError);
}

}  // namespace
