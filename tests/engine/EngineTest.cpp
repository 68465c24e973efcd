// The engine's contract on the fixture scene: lifecycle order, routines, events, delayed calls, the
// main-thread queue, destruction, template copies, taps and the dump.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "engine/Log.h"
#include "engine/Probes.h"
#include "engine/SceneLoader.h"
#include "support/TestEngine.h"

using fixture::Journal;
using fixture::Probe;
using fixture::Stepper;
using testing::ElementsAre;
using testing_support::TestEngine;

namespace {

// Each test starts with a fresh engine and the fixture scene already loaded, and reads what
// happened from the journal, a log the fixture's components share. A test that looks only at later
// calls clears the journal first, because the load has already written to it. Time passes only
// when a test asks for it: Frame runs one frame of 1/60 s, Advance runs as many as the given
// seconds take, and Tick takes a frame length of the test's choosing.
class EngineTest : public ::testing::Test {
protected:
    EngineTest() : engine(MEMORY_GAME_TEST_FIXTURES, {"scenes/fixture.json"}) {
        // The types must be known before the load, which finds components by the type names in the
        // scene. The journal outlives a single test, so it is emptied before the load writes its
        // own entries.
        fixture::RegisterProbes(engine.Types());
        Journal().clear();
        engine->LoadSceneNow(0);
    }
    template <class T>
    T* Get(const std::string& path) {
        // Find also returns inactive objects but gives null for a path with no object, and the
        // result is used unchecked, so the path must exist.
        return engine->Find(path)->GetComponent<T>();
    }
    // The dot reaches the test wrapper, which drives frames and taps; the arrow reaches the engine
    // itself.
    TestEngine engine;
};

// Awake and OnEnable run as a pair for one component before the next is created, while every Start
// waits until all of them exist. A Start can therefore rely on components that come later in the
// scene. Canvas/B is inactive and writes nothing.
TEST_F(EngineTest, SceneLoadCreatesAndEnablesActiveObjectsInOrderThenStartsThem) {
    EXPECT_THAT(Journal(), ElementsAre("a1.Awake", "a1.OnEnable", "a2.Awake", "a2.OnEnable", "c.Awake", "c.OnEnable",
                                       "a1.Start", "a2.Start", "c.Start"));
    EXPECT_EQ(Get<Probe>("Canvas/A")->partner.Get(), Get<Probe>("Canvas/A/C"));
}

// Awake and OnEnable run inside SetActive, but Start waits for the frame. Hiding and showing the
// object again repeats only OnDisable and OnEnable: Awake and Start happen once in a component's
// life.
TEST_F(EngineTest, ShowingAnInactiveObjectCreatesItsComponentsAtOnceAndStartsThemBeforeTheNextFrame) {
    Journal().clear();
    engine->Find("Canvas/B")->SetActive(true);
    EXPECT_THAT(Journal(), ElementsAre("b.Awake", "b.OnEnable"));
    engine.Frame();
    EXPECT_THAT(Journal(), ElementsAre("b.Awake", "b.OnEnable", "b.Start"));
    engine->Find("Canvas/B")->SetActive(false);
    engine->Find("Canvas/B")->SetActive(true);
    engine.Frame();
    EXPECT_THAT(Journal(), ElementsAre("b.Awake", "b.OnEnable", "b.Start", "b.OnDisable", "b.OnEnable"));
}

// The new probe has an empty label, which is why its entries begin with the dot.
TEST_F(EngineTest, ComponentAddedAtRunTimeIsCreatedAndEnabledAtOnceAndStartsBeforeItsNextFrame) {
    Journal().clear();
    auto* added = engine->Find("Canvas/A")->AddComponent<Probe>();
    EXPECT_THAT(Journal(), ElementsAre(".Awake", ".OnEnable"));
    engine.Frame();
    EXPECT_THAT(Journal(), ElementsAre(".Awake", ".OnEnable", ".Start"));
    EXPECT_EQ(engine->Find("Canvas/A")->GetComponent<Probe>(), Get<Probe>("Canvas/A"));
    EXPECT_TRUE(added->IsActiveAndEnabled());
}

// Step 1 is reached inside Begin and step 2 in the next frame, where the half-second wait begins.
// After 29 more frames only about 0.483 s have passed, and the thirtieth ends the wait.
TEST_F(EngineTest, RoutineRunsItsFirstStepInsideTheCallAndWaitsOnFrameTime) {
    auto* s = Get<Stepper>("Canvas/Steppers/S1");  // waits 0.5 s = 30 frames at 60 fps
    s->Begin();
    EXPECT_EQ(s->step, 1);
    engine.Frame();
    EXPECT_EQ(s->step, 2);
    for (int i = 0; i < 29; ++i) engine.Frame();
    EXPECT_EQ(s->step, 2) << "0.5 s have not passed after 29 frames";
    engine.Frame();
    EXPECT_EQ(s->step, 3);
    // The third wait depends on a flag, not on time, so a whole second changes nothing. Once
    // released is set, the next frame notices it.
    engine.Advance(1.0);
    EXPECT_EQ(s->step, 3) << "waits for the outside operation";
    s->released = true;
    engine.Frame();
    EXPECT_EQ(s->step, 4);
    EXPECT_TRUE(engine->IsIdle());
}

// S2 is started first on purpose, so that resuming by name or by place in the scene would give the
// wrong order.
TEST_F(EngineTest, RoutinesResumeInTheOrderTheyWereStarted) {
    auto* s1 = Get<Stepper>("Canvas/Steppers/S1");
    auto* s2 = Get<Stepper>("Canvas/Steppers/S2");
    s2->Begin();
    s1->Begin();
    // Cleared after both Begin calls, since their first steps have already run by then.
    Journal().clear();
    engine.Frame();
    EXPECT_THAT(Journal(), ElementsAre("s2.step2", "s1.step2"));
}

// A routine ends in two ways here: S1 is only hidden and S2 is destroyed. The pointer s1 stays
// valid throughout, but s2 must not be read after the frame, because the memory of a destroyed
// object goes at the end of it.
TEST_F(EngineTest, RoutineEndsWithItsObject) {
    auto* s1 = Get<Stepper>("Canvas/Steppers/S1");
    auto* s2 = Get<Stepper>("Canvas/Steppers/S2");
    s1->Begin();
    s2->Begin();
    engine->Find("Canvas/Steppers/S1")->SetActive(false);
    engine->Destroy(engine->Find("Canvas/Steppers/S2"));
    engine.Frame();
    EXPECT_EQ(s1->step, 1) << "made inactive: ended, and not resumed when shown again";
    engine->Find("Canvas/Steppers/S1")->SetActive(true);
    engine.Advance(1);
    EXPECT_EQ(s1->step, 1);
    // Both routines must be gone from the engine's list, not merely paused.
    EXPECT_EQ(engine->Routines().Count(), 0);
}

// The refusal is a logged error, not an exception. Step stays 0 because even the first step, which
// otherwise runs inside Begin, is not taken.
TEST_F(EngineTest, RoutineCannotStartOnAnInactiveObject) {
    engine::LogCapture log;
    engine->Find("Canvas/Steppers/S1")->SetActive(false);
    Get<Stepper>("Canvas/Steppers/S1")->Begin();
    EXPECT_EQ(Get<Stepper>("Canvas/Steppers/S1")->step, 0);
    EXPECT_EQ(log.Messages(engine::LogLevel::Error).size(), 1u);
}

// Destroy takes effect before it returns: references read as none, the path is no longer found,
// and OnDisable and OnDestroy have run in that order. The reference held by another component, the
// partner of a1, is emptied as well.
TEST_F(EngineTest, DestroyedObjectReadsAsNoneAtOnceAndLeavesItsParent) {
    engine::Ref<Probe> c = Get<Probe>("Canvas/A/C");
    engine::Ref<engine::GameObject> object = engine->Find("Canvas/A/C");
    Journal().clear();
    engine->Destroy(object.Get());
    EXPECT_FALSE(c);
    EXPECT_FALSE(object);
    EXPECT_EQ(engine->Find("Canvas/A/C"), nullptr);
    EXPECT_EQ(Get<Probe>("Canvas/A")->partner.Get(), nullptr);
    EXPECT_THAT(Journal(), ElementsAre("c.OnDisable", "c.OnDestroy"));
    engine.Frame();  // memory goes at the end of the frame
}

// A reference to something inside the copied tree is redirected to its counterpart in the copy.
// Without that, the copied probe would go on pointing at the original C.
TEST_F(EngineTest, TemplateCopyRemapsReferencesInsideTheTree) {
    engine::GameObject* a = engine->Find("Canvas/A");
    engine::GameObject* copy = engine->Instantiate(*a, engine->Find("Canvas"));
    EXPECT_EQ(copy->Name(), "A(Clone)");
    auto* copiedProbe = copy->GetComponent<Probe>();
    ASSERT_NE(copiedProbe, nullptr);
    EXPECT_EQ(copiedProbe->label, "a1");
    EXPECT_EQ(copiedProbe->partner.Get(), copy->Find("C")->GetComponent<Probe>()) << "points into the copy";
    EXPECT_NE(copiedProbe->partner.Get(), Get<Probe>("Canvas/A/C"));
}

// OnceThenLeave goes through the event pointer, so that must be set before the handler is added. A
// listener that only counts can leave it null.
struct Listener {
    int calls = 0;
    engine::Event<int>* event = nullptr;
    void OnceThenLeave(int) {
        ++calls;
        event->Remove<&Listener::OnceThenLeave>(this);
    }
    void Count(int) { ++calls; }
};

// A handler is identified by its function together with its object. Removing a function from an
// object that never added it therefore leaves that object's other handler in place.
TEST(Event, HandlersAreAddedAndRemovedByIdentityAndMayLeaveWhileRaised) {
    engine::Event<int> event;
    event.Raise(1);  // no handlers: nothing
    Listener a, b;
    a.event = &event;
    event.Add<&Listener::OnceThenLeave>(&a);
    event.Add<&Listener::Count>(&b);
    event.Add<&Listener::Count>(&a);
    // The first raise calls a twice and b once, and a's first handler removes itself on the way; b
    // comes right after it and must not be skipped. The second raise calls each once more, which
    // makes 3 and 2.
    event.Raise(1);
    event.Raise(2);
    EXPECT_EQ(a.calls, 3);  // once leaving, twice counting
    EXPECT_EQ(b.calls, 2);
    event.Remove<&Listener::OnceThenLeave>(&b);  // never added: nothing
    event.Remove<&Listener::Count>(&a);
    event.Raise(3);
    EXPECT_EQ(a.calls, 3);
    EXPECT_EQ(b.calls, 3);
}

TEST(Event, AHandlerAddedWhileRaisingIsFirstCalledByTheNextRaise) {
    engine::Event<int> event;
    Listener late;
    int adds = 0;
    event.Add(&adds, &adds, [&](int) {
        // The counter lets only the first raise add the listener, so late is registered once and
        // its single call can only come from the second raise.
        if (adds++ == 0) event.Add<&Listener::Count>(&late);
    });
    event.Raise(1);
    EXPECT_EQ(late.calls, 0);
    event.Raise(2);
    EXPECT_EQ(late.calls, 1);
}

// The cancelled call would have been due at 0.5 s, well within the 59 frames below. Those frames
// make about 0.983 s, so the one-second call is still waiting and the sixtieth frame runs it.
TEST_F(EngineTest, DelayedCallRunsOnceWhenDueAndNeverWhenCancelled) {
    auto* probe = Get<Probe>("Canvas/A");
    int ran = 0, cancelled = 0;
    probe->Invoke(1.0, [&] { ++ran; });
    auto id = probe->Invoke(0.5, [&] { ++cancelled; });
    probe->CancelInvoke(id);
    for (int i = 0; i < 59; ++i) engine.Frame();
    EXPECT_EQ(ran, 0);
    engine.Frame();  // 60 frames of 1/60 s
    EXPECT_EQ(ran, 1);
    // Two more seconds show that the call does not repeat.
    engine.Advance(2);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(cancelled, 0);
}

// A delayed call belongs to the component that made it and goes with it. That matters when the
// call uses the component, whose memory is gone by the time the call would be due.
TEST_F(EngineTest, DelayedCallOfADestroyedComponentNeverRuns) {
    int ran = 0;
    Get<Probe>("Canvas/A/C")->Invoke(0.1, [&] { ++ran; });
    engine->Destroy(engine->Find("Canvas/A/C"));
    engine.Advance(1);
    EXPECT_EQ(ran, 0);
}

// The calls are made in the order 0.3, 0.1, 0.2, so neither that order nor its reverse would pass:
// they have to be sorted by due time.
TEST_F(EngineTest, DelayedCallsDueInTheSameFrameRunEarliestFirst) {
    auto* probe = Get<Probe>("Canvas/A");
    std::vector<std::string> order;
    probe->Invoke(0.3, [&] { order.push_back("late"); });
    probe->Invoke(0.1, [&] { order.push_back("early"); });
    probe->Invoke(0.2, [&] { order.push_back("middle"); });
    engine->Tick({0.5, {}});  // one long frame: all three are due
    EXPECT_THAT(order, ElementsAre("early", "middle", "late"));
}

TEST_F(EngineTest, PostsFromManyThreadsAllRunOnTheMainThreadAtTheNextFrame) {
    const auto mainThread = std::this_thread::get_id();
    int ran = 0;
    bool allOnMain = true;
    std::vector<std::thread> threads;
    threads.reserve(8);
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 100; ++i)
                engine->MainThread().Post([&] {
                    ++ran;
                    allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
                });
        });
    // Joining first guarantees that all 800 calls, 100 from each of 8 threads, are queued before
    // the frame. The count is still 0 here, so Post itself has run none of them.
    for (auto& t : threads) t.join();
    EXPECT_EQ(ran, 0);
    engine.Frame();
    EXPECT_EQ(ran, 800);
    EXPECT_TRUE(allOnMain);
}

// The page holds scene loads while the game's files download: a scene asked for meanwhile loads at the end of
// the first frame after the hold, and no frame is due for it before.
TEST_F(EngineTest, AHeldSceneLoadWaitsForTheFirstFrameAfterTheHold) {
    engine.Frame();
    Journal().clear();
    engine->HoldSceneLoads(true);
    engine->LoadScene(0);
    engine.Frame();
    engine.Frame();
    EXPECT_TRUE(Journal().empty()) << "the scene loaded while held";
    // A load that is held must not ask for a frame at once, or a loop that sleeps until the next
    // due time would spin for the whole hold. Lifting the hold makes a frame due immediately, so
    // the load does not wait for some other event.
    EXPECT_GT(engine->SecondsUntilDue(), 0);
    engine->HoldSceneLoads(false);
    EXPECT_EQ(engine->SecondsUntilDue(), 0);
    engine.Frame();
    EXPECT_THAT(Journal(), testing::Contains("a1.Awake"));
}

// A frame is shorter than a fixed step, so some frames run no step and their time carries over to
// the next. One second gives 1.0 / 0.02 = 50 steps.
TEST_F(EngineTest, FixedStepsFollowFrameTime) {
    auto* ticker = engine->Find("Canvas")->AddComponent<fixture::Ticker>();
    engine.Advance(1.0);  // 60 frames of 1/60 s, fixed step 0.02 s
    EXPECT_EQ(ticker->steps, 50);
    // A component with fixed steps keeps the engine busy even when nothing else is waiting.
    EXPECT_FALSE(engine->IsIdle());
}

TEST_F(EngineTest, OneLongFrameRunsAtMostTenFixedStepsAndDropsTheRest) {
    auto* ticker = engine->Find("Canvas")->AddComponent<fixture::Ticker>();
    engine.Frame();  // started
    const int before = ticker->steps;
    // The cap keeps one slow frame from causing an even slower one through its catch-up work.
    engine->Tick({2.0, {}});  // a two-second hitch: 100 steps' worth
    EXPECT_EQ(ticker->steps - before, 10);
    // Two ticks of 0.01 s make up one step of 0.02 s, so the first adds none and the second adds
    // the eleventh. If the 90 dropped steps were still owed, the first tick would already run
    // more.
    engine->Tick({0.01, {}});
    EXPECT_EQ(ticker->steps - before, 10) << "the time beyond the cap is not owed afterwards";
    engine->Tick({0.01, {}});
    EXPECT_EQ(ticker->steps - before, 11);
}

// One tap runs both operations bound to the button: a counts 1 and c gets 10 added. Each obstacle
// is then set up alone and undone before the next, so a tap that fails to arrive has just one
// possible cause.
TEST_F(EngineTest, TapReachesOnlyAnActiveInteractableButtonThatNothingCovers) {
    auto* a = Get<Probe>("Canvas/A");
    auto* c = Get<Probe>("Canvas/A/C");
    ASSERT_TRUE(engine.Tap("Canvas/Play/Label"));  // the label takes no taps: the button below does
    EXPECT_EQ(a->counter, 1);
    EXPECT_EQ(c->counter, 10);
    Get<engine::Button>("Canvas/Play")->SetInteractable(false);
    engine.Tap("Canvas/Play");
    EXPECT_EQ(a->counter, 1);
    Get<engine::Button>("Canvas/Play")->SetInteractable(true);
    engine->Find("Canvas/Cover")->SetActive(true);
    engine.Tap("Canvas/Play");
    EXPECT_EQ(a->counter, 1) << "the cover takes the tap";
    engine->Find("Canvas/Cover")->SetActive(false);
    engine->Find("Canvas/Play")->SetActive(false);
    engine.Tap("Canvas/Play");
    EXPECT_EQ(a->counter, 1);
}

// The cover is active, as when it blocked the tap in the test before. Only its raycast flag
// differs, so being shown and taking taps are separate matters.
TEST_F(EngineTest, AnImageThatTakesNoTapsLetsThemThroughToWhatLiesBelow) {
    engine->Find("Canvas/Cover")->SetActive(true);
    Get<engine::Image>("Canvas/Cover")->SetRaycastTarget(false);
    engine.Tap("Canvas/Play");
    EXPECT_EQ(Get<Probe>("Canvas/A")->counter, 1);
}

TEST_F(EngineTest, DumpShowsPathsFlagsFieldsAndReferencesAsPaths) {
    engine->Find("Canvas/B")->SetActive(false);
    engine::Json dump = engine->Dump();
    EXPECT_EQ(dump["scene"], 0);
    // Returns a copy of the object's entry, or an empty value when no object has the path, so a
    // missing object shows up as a failed comparison below.
    auto find = [&](const std::string& path) {
        for (auto& o : dump["objects"])
            if (o["path"] == path) return o;
        return engine::Json();
    };
    auto a = find("Canvas/A");
    EXPECT_EQ(a["active"], true);
    EXPECT_EQ(a["components"]["Probe"]["partner"], "Canvas/A/C");
    // A second component of the same type on one object gets a numbered key so that it does not
    // overwrite the first. A reference to nothing is written as null.
    EXPECT_EQ(a["components"]["Probe#2"]["partner"], nullptr);
    EXPECT_EQ(find("Canvas/B")["activeInHierarchy"], false);
    auto play = find("Canvas/Play")["components"]["Button"]["onClick"];
    // This check stops the test when it fails, because the lines below read the second entry.
    ASSERT_EQ(play.size(), 2u);
    EXPECT_EQ(play[1]["operation"], "Add");
    EXPECT_EQ(play[1]["argument"], 10);
    EXPECT_EQ(find("Canvas/Play/Label")["components"]["Text"]["text"], "Play");
}

TEST(SceneLoader, ErrorsNameTheFileTheObjectAndTheField) {
    testing_support::TempDir dir;
    // Every case overwrites the same file. The stream is a temporary that closes at the end of its
    // statement, so the text is on disk before the engine reads it.
    auto write = [&](const std::string& text) {
        std::filesystem::create_directories(dir.Path() / "scenes");
        std::ofstream(dir.Path() / "scenes/bad.json") << text;
    };
    struct Case {
        const char* scene;
        const char* message;
    };
    // Each scene is meant to fail for one reason, and the message is the part of the error that
    // must appear. The numbers lie outside what the field can hold: 3000000000 exceeds 2147483647,
    // and 1e300 exceeds the largest single-precision value. Entries are counted from 0, so a fault
    // in the second operation is reported as entry 1.
    const Case cases[] = {
        {R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})", "unknown component type \"Nope\""},
        {R"({"objects": [{"name": "X", "components": [{"type": "Probe", "label": 3}]}]})",
         "object \"X\": Probe.label: expected a text"},
        {R"({"objects": [{"name": "X", "components": [{"type": "Probe", "partner": "Y"}]}]})",
         "Probe.partner: no object at path \"Y\""},
        // A clip out of the folder refuses the scene (a sprite's is passed over with its box).
        {R"({"objects": [{"name": "X", "components": [{"type": "VideoPlayer", "clip": "../../etc/passwd"}]}]})",
         "VideoPlayer.clip: ../../etc/passwd: leaves the assets folder"},
        {R"({"objects": [{"name": "X", "components": [{"type": "Probe", "colour": 1}]}]})",
         "Probe.colour: no such field"},
        {R"({"objects": [)", "not valid JSON"},
        {R"({"objects": [{"name": "X", "components": [{"type": "Probe", "counter": 3000000000}]}]})",
         "Probe.counter: expected a whole number from -2147483648 to 2147483647"},
        {R"({"objects": [{"name": "X", "components": [{"type": "Image", "color": [1e300, 0, 0]}]}]})",
         "Image.color: expected a number within single precision"},
        // Button arguments are checked against the operation's type when the scene loads.
        {R"({"objects": [{"name": "X", "components": [{"type": "Probe"}, {"type": "Button", "onClick": [
              {"target": "X", "component": "Probe", "operation": "Add", "argument": "loud"}]}]}]})",
         "object \"X\": Button.onClick: entry 0: argument of Probe.Add: expected a whole number"},
        {R"({"objects": [{"name": "X", "components": [{"type": "Probe"}, {"type": "Button", "onClick": [
              {"target": "X", "component": "Probe", "operation": "Count"},
              {"target": "X", "component": "Probe", "operation": "Add", "argument": 1e10}]}]}]})",
         "Button.onClick: entry 1: argument of Probe.Add: expected a whole number from"},
        {R"({"objects": [{"name": "X", "components": [{"type": "Probe"}, {"type": "Button", "onClick": [
              {"target": "X", "component": "Probe", "operation": "Count", "argument": 1}]}]}]})",
         "argument of Probe.Count: takes no argument"},
        // Events bound from the scene are read the same way.
        {R"({"objects": [{"name": "X", "components": [{"type": "Probe", "Poked": [
              {"target": "X", "component": "Probe", "operation": "Add", "argument": true}]}]}]})",
         "object \"X\": Probe.Poked: entry 0: argument of Probe.Add: expected a whole number"},
        {R"({"objects": [{"name": "X", "components": [{"type": "Probe", "Poked": [
              {"target": "X", "component": "Probe", "operation": "Nope"}]}]}]})",
         "Probe.Poked: entry 0: Probe has no operation \"Nope\""},
    };
    for (const Case& c : cases) {
        write(c.scene);
        // A new engine for each case keeps whatever a failed load left half done away from the
        // next one. Its types have to be registered again, or the cases with a Probe would fail as
        // an unknown type.
        TestEngine engine(dir.Path(), {"scenes/bad.json"});
        fixture::RegisterProbes(engine.Types());
        try {
            engine->LoadSceneNow(0);
            ADD_FAILURE() << "loaded: " << c.scene;
        } catch (const engine::SceneError& e) {
            EXPECT_THAT(e.what(), testing::HasSubstr("scenes/bad.json")) << c.scene;
            EXPECT_THAT(e.what(), testing::HasSubstr(c.message)) << c.scene;
        }
    }
}

// A scene binds operations to a component's event as it binds them to a click; they run at every raise, with
// handlers added in code, and a template copy binds its own.
TEST(SceneEvents, BoundCallsRunAtEveryRaiseAndCopiesCallIntoTheCopy) {
    testing_support::TempDir dir;
    std::filesystem::create_directories(dir.Path() / "scenes");
    // Source calls one operation on another object and one on itself. Inside Tree, Poker names its
    // sibling by the full path Tree/Poked, which is the path that the copy below must not follow
    // back to the original.
    std::ofstream(dir.Path() / "scenes/events.json") << R"({"objects": [
        {"name": "Source", "components": [{"type": "Probe", "Poked": [
            {"target": "Target", "component": "Probe", "operation": "Add", "argument": 2},
            {"target": "Source", "component": "Probe", "operation": "Count"}]}]},
        {"name": "Target", "components": [{"type": "Probe"}]},
        {"name": "Tree", "children": [
            {"name": "Poker", "components": [{"type": "Probe", "Poked": [
                {"target": "Tree/Poked", "component": "Probe", "operation": "Count"}]}]},
            {"name": "Poked", "components": [{"type": "Probe"}]}]}]})";
    TestEngine engine(dir.Path(), {"scenes/events.json"});
    fixture::RegisterProbes(engine.Types());
    engine->LoadSceneNow(0);
    auto* source = engine->Find("Source")->GetComponent<Probe>();
    auto* target = engine->Find("Target")->GetComponent<Probe>();
    int inCode = 0;
    source->Poked.Add(&inCode, &inCode, [&] { ++inCode; });
    source->Poked.Raise();
    source->Poked.Raise();
    // Two raises add 2 each time to the target, giving 4, while Count and the handler added in
    // code run once per raise.
    EXPECT_EQ(target->counter, 4);
    EXPECT_EQ(source->counter, 2);
    EXPECT_EQ(inCode, 2);
    EXPECT_EQ(engine->Dump()["objects"][0]["components"]["Probe"]["Poked"][0]["operation"], "Add");

    // The copy is made without a parent. Raising its event must reach the copy's own Poked and
    // leave the original's counter at 0.
    engine::GameObject* copy = engine->Instantiate(*engine->Find("Tree"), nullptr);
    copy->Find("Poker")->GetComponent<Probe>()->Poked.Raise();
    EXPECT_EQ(copy->Find("Poked")->GetComponent<Probe>()->counter, 1) << "the copy calls into the copy";
    EXPECT_EQ(engine->Find("Tree/Poked")->GetComponent<Probe>()->counter, 0);

    // An unbound event of a component in code has no handler; one that fails is logged and nothing escapes.
    EXPECT_FALSE(target->Poked.HasHandlers());
    // The text given to Bind comes first in the logged error, which then names the operation and
    // ends with the reason it failed.
    source->Poked.Bind({engine::BoundCall{engine->Find("Target"), "Probe", "Fail", {}}}, "Source Poked");
    engine::LogCapture log;
    EXPECT_NO_THROW(source->Poked.Raise());
    EXPECT_THAT(log.Messages(engine::LogLevel::Error),
                ElementsAre("Source Poked: cannot call Probe.Fail: probe failed"));
}

}  // namespace

namespace {

// Destroys its own object as soon as it is created, like a second copy of a single-instance service.
class SelfDestroyer : public engine::Component {
public:
    // There are no fields for a scene to fill, so nothing is described.
    template <class C>
    static void Describe(engine::TypeBuilder<C>&) {}

protected:
    // Awake runs while the parent is still going through its children, and Destroy takes the
    // object out of its parent at once, so the list of children shrinks in the middle of the walk.
    void Awake() override { GetEngine().Destroy(gameObject()); }
};

TEST(EngineActivation, AnObjectDestroyingItselfWhileCreatedDoesNotSkipItsNextSibling) {
    TestEngine engine(MEMORY_GAME_TEST_FIXTURES, {"scenes/fixture.json"});
    fixture::RegisterProbes(engine.Types());
    engine.Types().Register<SelfDestroyer>("SelfDestroyer");
    engine->LoadSceneNow(0);
    engine::GameObject* parent = engine->Find("Canvas/B");
    // The parent is inactive, so adding the component does not wake it yet. Gone must come before
    // Next: a walk by position would step over Next once Gone has left the list.
    engine->CreateObject("Gone", parent)->AddComponent<SelfDestroyer>();
    engine->CreateObject("Next", parent)->AddComponent<Probe>()->label = "next";
    Journal().clear();
    parent->SetActive(true);
    // Looks for a single entry, because the parent's own probe writes to the journal too.
    EXPECT_THAT(Journal(), testing::Contains("next.OnEnable"));
    EXPECT_EQ(engine->Find("Canvas/B/Gone"), nullptr);
}

}  // namespace

namespace {

// Starts a routine from its start step, which runs inside a frame before that frame's routines resume; the
// routine waits zero seconds, then a frame, and a zero-second delayed call is made from its second step.
class EarlyStarter : public engine::Component {
public:
    template <class C>
    static void Describe(engine::TypeBuilder<C>&) {}
    std::vector<std::string> steps;

protected:
    // The routine's first step runs inside this call, so "began" is recorded in the very frame
    // that runs Start.
    void Start() override { StartRoutine(Steps()); }
    engine::Routine Steps() {
        steps.push_back("began");
        // Even a wait of zero seconds gives up the rest of the current frame.
        co_await engine::WaitForSeconds(0);
        steps.push_back("waited zero seconds");
        Invoke(0, [this] {
            steps.push_back("delayed call");
            // If this ran in the same frame, a zero-second call that kept making another would
            // never let the frame end.
            Invoke(0, [this] { steps.push_back("delayed call from a delayed call"); });
        });
        co_await engine::NextFrame();
        steps.push_back("next frame");
    }
};

TEST(EngineWaits, EveryWaitEndsInALaterFrameThanTheOneItBeganIn) {
    TestEngine engine(MEMORY_GAME_TEST_FIXTURES, {"scenes/fixture.json"});
    fixture::RegisterProbes(engine.Types());
    engine.Types().Register<EarlyStarter>("EarlyStarter");
    engine->LoadSceneNow(0);
    // The canvas is already active, so the component is created at once, but its Start waits for
    // the first frame below.
    auto* starter = engine->Find("Canvas")->AddComponent<EarlyStarter>();
    engine.Frame();
    EXPECT_THAT(starter->steps, ElementsAre("began"));
    engine.Frame();
    EXPECT_THAT(starter->steps, ElementsAre("began", "waited zero seconds"));
    engine.Frame();
    // The routine's frame wait and the delayed call both began in the second frame and both end in
    // this one. Routines resume before delayed calls run, which is why "next frame" comes first
    // although the call was made earlier.
    EXPECT_THAT(starter->steps, ElementsAre("began", "waited zero seconds", "next frame", "delayed call"));
    engine.Frame();
    EXPECT_THAT(starter->steps, ElementsAre("began", "waited zero seconds", "next frame", "delayed call",
                                            "delayed call from a delayed call"));
}

}  // namespace
