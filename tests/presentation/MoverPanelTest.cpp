// The sliding panel at a fixed 60 frames a second: its closed start, the fade-then-slide opening, the
// slide-then-fade closing, constant speed without overshoot, no taps on a fading content, and a call that
// comes while the other runs.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/ports/Motion.h"
#include "engine/Engine.h"
#include "presentation/MoverPanel.h"
#include "support/TestEngine.h"

using testing_support::TestEngine;

namespace {

const char* const kFixtures = MEMORY_GAME_TEST_FIXTURES "/../presentation/fixtures";

// In the fixture: backdrop on the panel's own object, content sliding from y -2000 to 0 at 6000 units a
// second (100 a frame), backdrop fading at 2.7 alpha a second (0.045 a frame).
constexpr float kPosOff = -2000, kPosOn = 0, kFadeStep = 0.045f, kSlideStep = 100;

// One frame's look of the panel.
struct Sample {
    float alpha, x, y;
    bool fazendoFade, movendoPanel;
};

class MoverPanelTest : public ::testing::Test {
protected:
    MoverPanelTest() : engine(kFixtures, {"scenes/panel.json"}) {
        engine->LoadSceneNow(0);
        panelObject = engine->Find("Canvas/Pause");
        content = engine->Find("Canvas/Pause/Content");
        panel = panelObject->GetComponent<MoverPanel>();
        backdrop = panelObject->GetComponent<engine::Image>();
        engine.Frame();  // a frame has passed, so the first steps see a frame time
    }
    Sample Now() const {
        const engine::Vec2 p = content->Transform().anchoredPosition;
        return {backdrop->GetColor().a, p.x, p.y, panel->fazendoFade, panel->movendoPanel};
    }
    // Frames until no routine runs (at most `limit`), with the look after each.
    std::vector<Sample> RunToEnd(int limit = 200) {
        std::vector<Sample> trace;
        while (engine->Routines().Count() > 0 && static_cast<int>(trace.size()) < limit) {
            engine.Frame();
            trace.push_back(Now());
        }
        EXPECT_EQ(engine->Routines().Count(), 0) << "still animating after " << limit << " frames";
        return trace;
    }
    void Open() {
        panelObject->SetActive(true);  // as the flow controller does before opening
        panel->AbrirPanel();
        RunToEnd();
    }

    TestEngine engine;
    engine::GameObject* panelObject = nullptr;
    engine::GameObject* content = nullptr;
    MoverPanel* panel = nullptr;
    engine::Image* backdrop = nullptr;
};

TEST_F(MoverPanelTest, StartsClosedWithoutAnimation) {
    EXPECT_FALSE(panelObject->ActiveSelf()) << "the backdrop's object is hidden";
    EXPECT_EQ(backdrop->GetColor(), (engine::Color{0.1f, 0.2f, 0.3f, 0})) << "alpha 0, colour kept";
    EXPECT_EQ(content->Transform().anchoredPosition, (engine::Vec2{30, kPosOff})) << "x kept";
    EXPECT_FALSE(panel->fazendoFade);
    EXPECT_FALSE(panel->movendoPanel);
    EXPECT_EQ(engine->Routines().Count(), 0);
}

TEST_F(MoverPanelTest, OpeningFadesTheBackdropAtConstantSpeedAndOnlyThenSlidesTheContentIn) {
    panelObject->SetActive(true);
    panel->AbrirPanel();
    EXPECT_NEAR(Now().alpha, kFadeStep, 1e-6) << "the first step runs inside the call";
    EXPECT_TRUE(panel->fazendoFade);
    const auto trace = RunToEnd();

    float previousAlpha = kFadeStep, previousY = kPosOff;
    int fadeSteps = 1, slideSteps = 0;  // the first fade step ran inside the call
    for (const Sample& s : trace) {
        EXPECT_FALSE(s.fazendoFade && s.movendoPanel) << "the two phases never overlap";
        EXPECT_LE(s.alpha, 0.9f + 1e-6f);
        EXPECT_LE(s.y, kPosOn + 1e-3f);
        EXPECT_EQ(s.x, 30);
        if (s.alpha != previousAlpha) {
            ++fadeSteps;
            EXPECT_EQ(s.y, kPosOff) << "the content waits for the fade";
            EXPECT_NEAR(s.alpha - previousAlpha, kFadeStep, 1e-5);
        }
        if (s.y != previousY) {
            ++slideSteps;
            EXPECT_NEAR(s.alpha, 0.9f, 1e-3f);
            EXPECT_NEAR(s.y - previousY, kSlideStep, 1e-2);
        }
        previousAlpha = s.alpha;
        previousY = s.y;
    }
    // 0.9 / 2.7 s of fade and 2000 / 6000 s of slide: 20 frames' worth each, and a frame or two in between.
    EXPECT_EQ(fadeSteps, 20);
    EXPECT_EQ(slideSteps, 20);
    EXPECT_LE(trace.size(), 44u);
    const Sample end = trace.back();
    EXPECT_NEAR(end.alpha, 0.9f, 1e-3f);
    EXPECT_NEAR(end.y, kPosOn, 1e-3f);
    EXPECT_FALSE(end.fazendoFade || end.movendoPanel);
    EXPECT_TRUE(panelObject->ActiveSelf()) << "opening leaves the backdrop's object as it is";
    EXPECT_TRUE(engine->IsIdle());
}

TEST_F(MoverPanelTest, ClosingSlidesTheContentOutThenClearsAndHidesTheBackdrop) {
    Open();
    panel->FecharPanel();
    EXPECT_TRUE(panel->movendoPanel);
    const auto trace = RunToEnd();

    bool slideDone = false;
    float previousAlpha = 0.9f;
    for (const Sample& s : trace) {
        EXPECT_FALSE(s.fazendoFade && s.movendoPanel);
        EXPECT_GE(s.y, kPosOff - 1e-3f);
        EXPECT_GE(s.alpha, 0);
        if (s.movendoPanel) {
            EXPECT_NEAR(s.alpha, 0.9f, 1e-3f) << "the backdrop waits for the slide";
        }
        if (s.fazendoFade) slideDone = true;
        if (slideDone) {
            EXPECT_NEAR(s.y, kPosOff, 1e-3f);
        }
        EXPECT_LE(s.alpha, previousAlpha);
        previousAlpha = s.alpha;
    }
    EXPECT_TRUE(slideDone);
    EXPECT_NEAR(Now().alpha, 0, 1e-3f);
    EXPECT_NEAR(Now().y, kPosOff, 1e-3f);
    EXPECT_FALSE(panelObject->ActiveSelf()) << "the end of a closing hides the whole panel";
    EXPECT_FALSE(panel->fazendoFade || panel->movendoPanel);
}

TEST_F(MoverPanelTest, OpeningAnOpenPanelOrClosingAClosedOneEndsInsideTheCall) {
    Open();
    const Sample open = Now();
    panel->AbrirPanel();
    const Sample again = Now();
    EXPECT_EQ(again.alpha, open.alpha);
    EXPECT_EQ(again.y, open.y);
    EXPECT_FALSE(again.fazendoFade || again.movendoPanel);
    EXPECT_EQ(engine->Routines().Count(), 0);

    panel->FecharPanel();
    RunToEnd();
    panelObject->SetActive(true);
    panel->FecharPanel();
    EXPECT_FALSE(panelObject->ActiveSelf()) << "hidden inside the call";
    EXPECT_FALSE(panel->fazendoFade || panel->movendoPanel);
    EXPECT_EQ(engine->Routines().Count(), 0);
}

TEST_F(MoverPanelTest, ALongFrameLandsOnTheTargetAndNeverPastIt) {
    panelObject->SetActive(true);
    panel->AbrirPanel();
    for (int i = 0; i < 6 && engine->Routines().Count() > 0; ++i) {
        engine->Tick({2.5, {}});  // far more than the 1/3 s either phase takes
        EXPECT_LE(Now().alpha, 0.9f);
        EXPECT_LE(Now().y, kPosOn);
    }
    EXPECT_EQ(Now().alpha, 0.9f);
    EXPECT_EQ(Now().y, kPosOn);
    EXPECT_EQ(engine->Routines().Count(), 0);
}

TEST_F(MoverPanelTest, ASlideKeepsAHorizontalPositionSetByOthers) {
    panelObject->SetActive(true);
    content->Transform().anchoredPosition.x = -120;
    panel->AbrirPanel();
    RunToEnd();
    EXPECT_EQ(content->Transform().anchoredPosition, (engine::Vec2{-120, kPosOn}));
    content->Transform().anchoredPosition.x = 75;
    panel->FecharPanel();
    RunToEnd();
    EXPECT_EQ(content->Transform().anchoredPosition.x, 75);
}

// With reduced motion the content fades in where it will stand, and takes no tap until it is shown, nor from
// the first frame of its fading out: a tap where it is drawn meanwhile hits the backdrop, as a tap where a
// sliding panel's buttons will be meets none of them until they arrive.
TEST_F(MoverPanelTest, AFadingContentTakesNoTaps) {
    Open();
    const engine::Vec2 where = content->WorldRect().Center();
    ASSERT_EQ(engine->HitTest(where), content) << "open, the content takes the tap";
    panel->FecharPanel();
    RunToEnd();
    engine->GetSettings().SetInt(motion::kReducedMotionKey, 1);
    panelObject->SetActive(true);
    panel->AbrirPanel();
    int framesFadingThere = 0;
    while (engine->Routines().Count() > 0) {
        engine.Frame();
        if (!panel->movendoPanel) continue;
        ASSERT_TRUE(content->WorldRect().Contains(where));
        ++framesFadingThere;
        EXPECT_EQ(engine->HitTest(where), panelObject) << "fading in, the content is passed over";
    }
    EXPECT_GT(framesFadingThere, 10);
    EXPECT_EQ(engine->HitTest(where), content) << "shown, it takes taps";
    panel->FecharPanel();
    EXPECT_EQ(engine->HitTest(where), panelObject) << "fading out, it takes none from the first frame";
    RunToEnd();

    // A closing that comes mid-fade, and an opening after it, leave the content taking taps once shown.
    panelObject->SetActive(true);
    panel->AbrirPanel();
    for (int i = 0; i < 30; ++i) engine.Frame();
    panel->FecharPanel();
    RunToEnd();
    Open();
    EXPECT_EQ(engine->HitTest(where), content);
}

// A call that comes while the other sequence runs, `frames` after it began: the later call wins at once and
// goes on from where the panel stands, one step a frame, never back the other way.
struct Interruption {
    const char* name;
    bool firstOpens;  // the sequence under way: an opening from closed, or a closing from open
    int frames;       // frames of it before the other call
};
void PrintTo(const Interruption& c, std::ostream* out) { *out << c.name; }

class MoverPanelInterrupted : public MoverPanelTest, public ::testing::WithParamInterface<Interruption> {};

TEST_P(MoverPanelInterrupted, TheLaterCallWinsAtOnceFromWhereThePanelStands) {
    const Interruption c = GetParam();
    if (c.firstOpens) {
        panelObject->SetActive(true);
        panel->AbrirPanel();
    } else {
        Open();
        panel->FecharPanel();
    }
    for (int i = 0; i < c.frames; ++i) engine.Frame();
    Sample previous = Now();
    const bool opens = !c.firstOpens;
    if (opens) {
        panelObject->SetActive(true);
        panel->AbrirPanel();
    } else {
        panel->FecharPanel();
    }
    std::vector<Sample> trace{Now()};
    const auto rest = RunToEnd(60);
    trace.insert(trace.end(), rest.begin(), rest.end());
    for (const Sample& s : trace) {
        EXPECT_LE(std::abs(s.alpha - previous.alpha), kFadeStep + 1e-5f) << "no jump";
        EXPECT_LE(std::abs(s.y - previous.y), kSlideStep + 1e-2f) << "no jump";
        EXPECT_FALSE(s.fazendoFade && s.movendoPanel) << "one phase at a time";
        if (opens) {
            EXPECT_GE(s.alpha, previous.alpha - 1e-6f) << "the backdrop only darkens";
            EXPECT_GE(s.y, previous.y) << "the content only comes in";
        } else {
            EXPECT_LE(s.alpha, previous.alpha + 1e-6f) << "the backdrop only clears";
            EXPECT_LE(s.y, previous.y) << "the content only goes out";
        }
        previous = s;
    }
    EXPECT_NEAR(Now().alpha, opens ? 0.9f : 0.0f, 1e-3f);
    EXPECT_NEAR(Now().y, opens ? kPosOn : kPosOff, 1e-3f);
    EXPECT_EQ(panelObject->ActiveSelf(), opens);
    EXPECT_FALSE(panel->fazendoFade || panel->movendoPanel);
    EXPECT_TRUE(engine->IsIdle());

    // The panel works as before afterwards.
    if (opens) {
        panel->FecharPanel();
        RunToEnd();
    }
    Open();
    EXPECT_NEAR(Now().alpha, 0.9f, 1e-3f);
    EXPECT_NEAR(Now().y, kPosOn, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Overlaps, MoverPanelInterrupted,
                         ::testing::Values(Interruption{"CloseWhileFadingIn", true, 5},
                                           Interruption{"CloseWhileSlidingIn", true, 30},
                                           Interruption{"OpenWhileSlidingOut", false, 5},
                                           Interruption{"OpenWhileFadingOut", false, 30}),
                         [](const auto& test) { return std::string(test.param.name); });

// Reduced motion: each slide becomes a fade of the content in its open place, with the panel's flags set and
// cleared on the very frames the slide gives them, and the content back to full opacity where the slide ends.
TEST_F(MoverPanelTest, WithReducedMotionTheSlidesAreFadesOfTheSameFrames) {
    const auto flagsOf = [](const std::vector<Sample>& trace) {
        std::vector<std::pair<bool, bool>> flags;
        flags.reserve(trace.size());
        for (const Sample& s : trace) flags.emplace_back(s.fazendoFade, s.movendoPanel);
        return flags;
    };
    const auto openAndClose = [&] {
        panelObject->SetActive(true);
        panel->AbrirPanel();
        std::vector<Sample> trace = RunToEnd();
        panel->FecharPanel();
        const std::vector<Sample> closing = RunToEnd();
        trace.insert(trace.end(), closing.begin(), closing.end());
        return trace;
    };
    const auto sliding = openAndClose();

    engine->GetSettings().SetInt(motion::kReducedMotionKey, 1);
    panelObject->SetActive(true);
    panel->AbrirPanel();
    std::vector<Sample> opening = RunToEnd();
    float previousOpacity = 0;
    for (const Sample& s : opening) {
        if (!s.movendoPanel) continue;
        EXPECT_EQ(s.y, kPosOn) << "no slide";
        EXPECT_GE(content->Opacity(), previousOpacity);
        previousOpacity = content->Opacity();
    }
    EXPECT_EQ(content->Opacity(), 1);
    panel->FecharPanel();
    engine.Frame();
    EXPECT_LT(content->Opacity(), 1) << "closing fades out";
    EXPECT_EQ(Now().y, kPosOn);
    std::vector<Sample> closing = RunToEnd();
    EXPECT_NEAR(Now().y, kPosOff, 1e-3f);
    EXPECT_EQ(content->Opacity(), 1);

    std::vector<Sample> fading = opening;
    fading.push_back(Sample{0, 0, 0, false, true});  // the closing's first frame, taken above
    fading.insert(fading.end(), closing.begin(), closing.end());
    EXPECT_EQ(flagsOf(fading), flagsOf(sliding));
}

}  // namespace
