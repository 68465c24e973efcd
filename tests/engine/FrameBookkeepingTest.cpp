// The frame does no work when nothing changed: layout runs again after every kind of change it reads, and the
// lists of video players and fixed-step components follow components being enabled, disabled and destroyed.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <utility>
#include <vector>

#include "engine/Probes.h"
#include "engine/ui/Ui.h"
#include "engine/video/Video.h"
#include "support/TestEngine.h"

using testing_support::TestEngine;

namespace {

// Builds a small layout whose numbers are easy to follow. The pointers belong to the engine, so a
// test that destroys an object must not use its pointer once a frame has freed it.
class FrameBookkeeping : public ::testing::Test {
protected:
    FrameBookkeeping() : engine(MEMORY_GAME_TEST_FIXTURES, {"scenes/fixture.json"}) {
        fixture::RegisterProbes(engine.Types());
        engine->LoadSceneNow(0);
        canvas = engine->Find("Canvas");
        // A grid of three 100 x 100 cells in a row, and a plain box beside it.
        board = engine->CreateObject("Board", canvas);
        board->Transform().sizeDelta = {1000, 200};
        grid = board->AddComponent<engine::GridLayout>();
        grid->SetConstraint(engine::GridLayout::Constraint::FixedColumnCount, 3);
        for (int i = 0; i < 3; ++i) cells[i] = engine->CreateObject("Cell", board);
        box = engine->CreateObject("Box", canvas);
        // Places everything once, so that what the tests see later comes from their own changes.
        engine.Frame();
    }
    float X(engine::GameObject* o) const { return o->WorldRect().x; }

    TestEngine engine;
    engine::GameObject* canvas = nullptr;
    engine::GameObject* board = nullptr;
    engine::GridLayout* grid = nullptr;
    engine::GameObject* cells[3] = {};
    engine::GameObject* box = nullptr;
};

// The box is 100 wide around x = 540, so its left edge starts at 490. The cases build on one
// another and must stay in this order; the figures in one follow from the changes before it.
TEST_F(FrameBookkeeping, LayoutFollowsEveryChangeItReads) {
    ASSERT_FLOAT_EQ(X(cells[1]) - X(cells[0]), 100);
    ASSERT_FLOAT_EQ(X(box), 490);
    struct Case {
        const char* change;
        std::function<void()> make;
        std::function<bool()> seen;
    };
    const Case cases[] = {
        {"rectangle",
         [&] {
             // Moves the centre from 540 to 640, and the left edge with it from 490 to 590.
             box->Transform().anchoredPosition = {100, 0};
         },
         [&] { return X(box) == 590; }},
        {"size",
         [&] {
             // The box grows about its centre: 640 - 300 / 2 = 490.
             box->Transform().sizeDelta = {300, 100};
         },
         [&] { return X(box) == 490; }},
        {"position",
         [&] {
             // The local position adds to the anchored one and does not replace it: 490 - 50 =
             // 440.
             box->SetLocalPosition({-50, 0, 0});
         },
         [&] { return X(box) == 440; }},
        {"hidden cell", [&] { cells[0]->SetActive(false); },
         [&] { return X(cells[2]) - X(cells[1]) == 100 && X(cells[1]) == 440; }},
        {"cell size",
         [&] {
             // The first cell is still hidden, so the remaining two are now 200 apart; the spacing
             // of 10 below makes that 210, and a single column then puts both at the same x.
             grid->SetCellSize({200, 200});
         },
         [&] { return X(cells[2]) - X(cells[1]) == 200; }},
        {"spacing",
         [&] {
             grid->SetSpacing({10, 10});
         },
         [&] { return X(cells[2]) - X(cells[1]) == 210; }},
        {"constraint", [&] { grid->SetConstraint(engine::GridLayout::Constraint::FixedColumnCount, 1); },
         [&] { return X(cells[2]) == X(cells[1]); }},
        {"destroyed cell", [&] { engine->Destroy(cells[1]); }, [&] { return X(cells[2]) == 440; }},
        {"new object",
         [&] {
             // The grid overrules the size written here: the width becomes 200, the cell size set
             // above, and not 10.
             engine->CreateObject("New", board)->Transform().sizeDelta = {10, 10};
         },
         [&] { return engine->Find("Canvas/Board/New")->WorldRect().width == 200; }},
    };
    for (const Case& c : cases) {
        c.make();
        engine.Frame();
        EXPECT_TRUE(c.seen()) << "after a change of " << c.change;
    }
}

// Placing only what changed must give every object the rectangle that placing the whole tree gives: a
// moved parent carries what lies below it, a cell's change moves its siblings, and changes in one frame
// to an object and to its ancestor or to two cells of one grid combine.
TEST_F(FrameBookkeeping, PlacingWhatChangedGivesTheWholeLayout) {
    engine::GameObject* panel = engine->CreateObject("Panel", canvas);
    engine::GameObject* inner = engine->CreateObject("Inner", panel);
    // Stretches Inner over the full width and half the height of its parent, so that resizing the
    // panel has to resize Inner and carry on to Leaf.
    inner->Transform().anchorMin = {0, 0};
    inner->Transform().anchorMax = {1, 0.5f};
    engine::GameObject* leaf = engine->CreateObject("Leaf", inner);
    // Lies below a cell, so it has to follow when the grid moves that cell.
    engine::GameObject* face = engine->CreateObject("Face", cells[1]);
    engine.Frame();
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"a parent moved",
         [&] {
             panel->Transform().anchoredPosition = {30, -40};
         }},
        {"a parent resized",
         [&] {
             panel->Transform().sizeDelta = {300, 500};
         }},
        {"a child and its parent",
         [&] {
             // The child is changed before its parent, so placing it once in the order of change
             // would leave it where the parent used to be.
             leaf->SetLocalPosition({5, 7, 0});
             inner->Transform().pivot = {0, 1};
         }},
        {"a cell's child",
         [&] {
             face->Transform().sizeDelta = {20, 30};
         }},
        {"a cell hidden", [&] { cells[0]->SetActive(false); }},
        {"two cells",
         [&] {
             cells[0]->SetActive(true);
             cells[2]->SetLocalPosition({0, 12, 0});
         }},
        {"the grid and a cell's child",
         [&] {
             grid->SetSpacing({8, 8});
             face->Transform().anchoredPosition = {3, 3};
         }},
        {"the grid's object",
         [&] {
             board->Transform().anchoredPosition = {0, 100};
         }},
    };
    for (const auto& [name, make] : changes) {
        const char* change = name;  // a local the lambda below can take
        make();
        engine.Frame();
        // Holds the frame's own result, in the order of the walk. No object is added or removed
        // before the second walk, so the same index means the same object.
        std::vector<engine::Rect> placed;
        engine->ForEachObject([&](const engine::GameObject& o) { placed.push_back(o.WorldRect()); });
        // Forces the whole tree to be placed again, which gives the rectangles to compare with.
        engine->MarkLayoutDirty();
        engine->UpdateLayout();
        std::size_t i = 0;
        engine->ForEachObject([&](const engine::GameObject& o) {
            const engine::Rect& whole = o.WorldRect();
            EXPECT_TRUE(placed[i++] == whole) << o.Path() << " after " << change;
        });
    }
    // Makes sure the face kept the width given to it along the way; two layouts that both ignored
    // it would still agree.
    EXPECT_FLOAT_EQ(face->WorldRect().width, 20);
}

// In 0.1 s the ticker makes 0.1 / 0.02 = 5 steps. Hiding the box stops both components; when it is
// shown with the ticker disabled, the video goes on from 0.1 to 0.2 and does not start over.
TEST_F(FrameBookkeeping, FixedStepsAndVideosFollowEnablingDisablingAndDestruction) {
    auto* ticker = box->AddComponent<fixture::Ticker>();
    auto* video = box->AddComponent<engine::VideoPlayer>();  // plays on awake
    engine.Advance(0.1);
    EXPECT_EQ(ticker->steps, 5);
    EXPECT_NEAR(video->Time(), 0.1, 1e-9);
    EXPECT_FALSE(engine->IsIdle());

    box->SetActive(false);
    engine.Advance(0.1);
    EXPECT_EQ(ticker->steps, 5);
    EXPECT_NEAR(video->Time(), 0.1, 1e-9);
    EXPECT_TRUE(engine->IsIdle()) << "nothing runs on a hidden object";

    box->SetActive(true);
    ticker->SetEnabled(false);
    engine.Advance(0.1);
    EXPECT_EQ(ticker->steps, 5);
    EXPECT_NEAR(video->Time(), 0.2, 1e-9);
    video->Finish();
    EXPECT_TRUE(engine->IsIdle()) << "a disabled fixed step and a finished video";

    // Both are set going again first, so that destroying the box has something to take out of each
    // list.
    ticker->SetEnabled(true);
    video->Play();
    engine->Destroy(box);
    engine.Advance(0.1);
    EXPECT_TRUE(engine->IsIdle()) << "a destroyed object leaves both lists";
}

// A back end may skip the frames in which nothing would change: the engine says how long that lasts, from the
// nearest due time of what waits, and nothing when something needs every frame.
TEST_F(FrameBookkeeping, FramesAreDueAtTheNearestWaitAndEveryFrameForWhatNeedsThem) {
    // The answer when nothing is waiting at all; 0 means that the next frame is needed at once.
    constexpr double kNever = std::numeric_limits<double>::infinity();
    auto* stepper = box->AddComponent<fixture::Stepper>();
    stepper->seconds = 0.5;
    EXPECT_EQ(engine->SecondsUntilDue(), 0) << "a start to run";
    engine.Frame();
    EXPECT_EQ(engine->SecondsUntilDue(), kNever);

    // Unlike the ticker added at the end, a watcher has fixed steps without asking for frames of
    // its own.
    auto* watcher = box->AddComponent<fixture::Watcher>();
    engine.Frame();
    EXPECT_EQ(engine->SecondsUntilDue(), kNever) << "a watching step waits for others' frames";
    const int steps = watcher->steps;
    engine.Advance(0.1);
    EXPECT_EQ(watcher->steps - steps, 5) << "its steps still run, in the frames there are";

    stepper->Begin();
    EXPECT_EQ(engine->SecondsUntilDue(), 0) << "a routine waiting a frame";
    engine.Frame();
    // The frame just run reached the half-second wait, so the wait is measured from this time.
    // After 0.2 s about 0.3 s of it are left.
    const double waitBegan = engine->Time();
    engine.Advance(0.2);
    EXPECT_NEAR(engine->SecondsUntilDue(), waitBegan + 0.5 - engine->Time(), 1e-9) << "the end of its wait";

    int calls = 0;
    // Due in 0.1 s, ahead of the 0.3 s left to the routine, so the nearer time is the one
    // reported.
    stepper->Invoke(0.1, [&] { ++calls; });
    EXPECT_NEAR(engine->SecondsUntilDue(), 0.1, 1e-9) << "a nearer delayed call";
    engine.Advance(0.1);
    EXPECT_EQ(calls, 1);
    // Brings the total since the wait began to 0.2 + 0.1 + 0.3 = 0.6 s, past its 0.5 s. The
    // routine now waits for released, which has no due time to report.
    engine.Advance(0.3);
    EXPECT_EQ(stepper->step, 3);
    EXPECT_EQ(engine->SecondsUntilDue(), 0) << "a condition is checked every frame";
    stepper->released = true;
    engine.Frame();
    // The routine is over and the watcher, still on the box, does not count.
    EXPECT_EQ(engine->SecondsUntilDue(), kNever);

    box->AddComponent<fixture::Ticker>();
    EXPECT_EQ(engine->SecondsUntilDue(), 0) << "a fixed step of its own";
}

}  // namespace
