// Recording a game in the window: clicks and keys through SDL's event queue, written as a script that replays
// headless to the same dump; and the game's own window recording a scripted game the same way.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <SDL.h>

#include <fstream>

#include "app/LocalServices.h"
#include "app/Options.h"
#include "app/Recorder.h"
#include "app/Script.h"
#include "engine/Random.h"
#include "game/Registration.h"
#include "presentation/Textos.h"
#include "sdl/SdlTestSupport.h"
#include "support/GameRun.h"

namespace {

namespace fs = std::filesystem;
using testing_support::GameRun;

constexpr double kFrame = 1.0 / 60;
constexpr int kSeed = 11;

std::vector<std::string> BuildScenes() {
    std::ifstream in(fs::path(MEMORY_GAME_ASSETS_DIR) / "scenes/build.json");
    std::vector<std::string> scenes;
    for (auto& scene : engine::Json::parse(in)) scenes.push_back(scene.get<std::string>());
    return scenes;
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The dump less the version label, which the test's back end sets apart from the game's.
engine::Json WithoutVersion(engine::Json dump) {
    auto& objects = dump["objects"];
    for (auto it = objects.begin(); it != objects.end(); ++it)
        if ((*it)["path"] == "Canvas/Version") {
            objects.erase(it);
            break;
        }
    return dump;
}

// The game as main() puts it together for a recorded window, the stand-ins included, driven by pushed events.
class RecordedWindow {
public:
    RecordedWindow() {
        // A fresh text table, so this engine stores its language as a first start does.
        Textos::Reset();
        game::RegisterComponents(_types);
        _options.record = (_work.Path() / "recording.txt").string();
        _services = std::make_unique<app::LocalServices>(_options, _data.Path());
        platform::SdlOptions window;
        window.fixedFrameTime = app::FixedFrameTime(_options);
        _backend = sdl_testing::OpenBackend(_types, MEMORY_GAME_ASSETS_DIR, BuildScenes(), window, _data.Path());
        if (!_backend) return;
        engine::Engine& engine = _backend->GetEngine();
        _backend->SetBeforeFrame([this](double dt) { _services->BeforeFrame(_backend->GetEngine(), dt); });
        _backend->SetBusyCheck([this] { return _services->Busy(); });
        engine::Random::Seed(kSeed);
        std::string error;
        _recorder = app::Recorder::Start(_options.record, "--seed " + std::to_string(kSeed), window.fixedFrameTime,
                                         engine.GetSettings(), error);
        EXPECT_TRUE(_recorder) << error;
        if (!_recorder) return;
        _recorder->Attach(engine);
        engine.SetRecordPlayedSounds(true);  // as a replay with a dump line does
        engine.LoadSceneNow(0);
    }

    bool Open() const { return _backend && _recorder; }
    engine::Engine& Engine() { return _backend->GetEngine(); }
    void Advance(double seconds) { _backend->Advance(seconds); }

    // A left click at the centre of the object, in window points, taken by the next frame.
    void Click(const engine::GameObject& object) {
        Engine().UpdateLayout();
        const engine::Vec2 at = object.WorldRect().Center();
        const engine::Vec2 origin = _backend->WindowToCanvas(0, 0), unit = _backend->WindowToCanvas(1, 1);
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event event{};
            event.type = type;
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = static_cast<Sint32>((at.x - origin.x) / (unit.x - origin.x));
            event.button.y = static_cast<Sint32>((at.y - origin.y) / (unit.y - origin.y));
            SDL_PushEvent(&event);
        }
        _backend->Advance(kFrame);
    }
    void ClickCard(int index) {
        std::string error;
        auto button = app::CardButton(Engine(), index, error);
        ASSERT_TRUE(button) << error;
        Click(**button);
    }
    // Window events (hidden, minimised, focus), all taken by the next frame.
    void WindowEvents(std::initializer_list<SDL_WindowEventID> changes) {
        for (SDL_WindowEventID change : changes) {
            SDL_Event event{};
            event.type = SDL_WINDOWEVENT;
            event.window.event = static_cast<Uint8>(change);
            SDL_PushEvent(&event);
        }
        _backend->Advance(kFrame);
    }
    void Press(SDL_Keycode key) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        SDL_PushEvent(&event);
        _backend->Advance(kFrame);
    }
    // The recording, closed.
    std::string Finish() {
        _recorder->Finish();
        return ReadAll(_options.record);
    }

private:
    engine::TypeRegistry _types;
    sdl_testing::TempDir _data, _work;
    app::Options _options;
    std::unique_ptr<app::LocalServices> _services;  // outlives the back end and its engine
    std::unique_ptr<platform::SdlBackend> _backend;
    std::unique_ptr<app::Recorder> _recorder;  // stops listening before the engine goes
};

TEST(WindowRecording, AGameClickedAndKeyedInTheWindowReplaysHeadlessToTheSameDump) {
    RecordedWindow window;
    ASSERT_TRUE(window.Open());
    window.Advance(8.5);
    window.Click(*window.Engine().Find("Canvas/Menu/Play"));
    window.Advance(1);
    window.ClickCard(0);
    window.ClickCard(1);
    window.Advance(1);
    window.Click(*window.Engine().Find("Canvas/Gameplay/Pause"));
    window.Advance(1);  // the panel in place: while it slides in from below, Continue is outside the window
    window.Click(*window.Engine().Find("Canvas/PausePanel/Content/Continue"));
    window.Advance(0.55);
    for (SDL_Keycode key : {SDLK_RIGHT, SDLK_RETURN, SDLK_RIGHT, SDLK_SPACE}) window.Press(key);
    window.Advance(1.25);
    const std::string recording = window.Finish();
    EXPECT_THAT(recording, testing::HasSubstr("\nwait 1\ntap-card 0\nwait 0\ntap-card 1\nwait 1\n"));
    EXPECT_THAT(recording, testing::HasSubstr("\nwait 1\ntap Canvas/PausePanel/Content/Continue\nwait 0.55\n"));
    EXPECT_THAT(recording,
                testing::HasSubstr("\nkey Right\nwait 0\nkey Return\nwait 0\nkey Right\nwait 0\nkey Return\n"));
    const engine::Json windowed = WithoutVersion(window.Engine().Dump());
    ASSERT_EQ(windowed["scene"], 1);

    GameRun replayed;
    ASSERT_EQ(replayed.Run(recording + "dump replayed.json\n", "", kSeed), 0) << recording;
    EXPECT_EQ(WithoutVersion(replayed.Dump("replayed.json")), windowed) << recording;
}

// A window minimised (its focus going with it) in the middle of a game, restored and focused again a second
// later: the game pauses once, the recording says so, and the replay pauses the same.
TEST(WindowRecording, AWindowLeftAndReturnedToPausesTheGameAndIsRecordedAsHideAndShow) {
    RecordedWindow window;
    ASSERT_TRUE(window.Open());
    window.Advance(8.5);
    window.Click(*window.Engine().Find("Canvas/Menu/Play"));
    window.Advance(1);
    window.WindowEvents({SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_LOST});
    window.Advance(1);
    window.WindowEvents({SDL_WINDOWEVENT_RESTORED});
    window.WindowEvents({SDL_WINDOWEVENT_FOCUS_GAINED});
    window.Advance(1);
    const std::string recording = window.Finish();
    EXPECT_THAT(recording, testing::HasSubstr("\nwait 1\nhide\nwait 1.0166666666666666\nshow\nwait 1\n"))
        << "away until the window is both shown and focused";
    const engine::Json windowed = WithoutVersion(window.Engine().Dump());
    EXPECT_EQ(GameRun::Component(windowed, "Canvas/Game", "MemoryGameController")["_isPaused"], true);

    GameRun replayed;
    ASSERT_EQ(replayed.Run(recording + "dump replayed.json\n", "", kSeed), 0) << recording;
    EXPECT_EQ(WithoutVersion(replayed.Dump("replayed.json")), windowed) << recording;
}

TEST(WindowRecording, TheGamesWindowRecordsAScriptedGameThatReplaysHeadlessToTheSameDump) {
    const std::string script =
        "wait 8.5\ntap Canvas/Menu/Play\nwait 1\ntap-card 0\ntap-card 1\nwait 1.5\nkey Right\nkey Return\nwait 1\n"
        "dump windowed.json\n";
    GameRun windowed(MEMORY_GAME_BINARY);
    ASSERT_EQ(windowed.Run(script, "", kSeed, "--record recording.txt"), 0) << windowed.WorkFile("log.txt");
    const std::string recording = windowed.WorkFile("recording.txt");
    EXPECT_THAT(recording, testing::StartsWith("# memory-game recording; replay with --script FILE --seed 11 --date "));
    GameRun replayed;
    ASSERT_EQ(replayed.Run(recording + "dump replayed.json\n", "", kSeed), 0) << recording;
    EXPECT_EQ(replayed.Dump("replayed.json"), windowed.Dump("windowed.json")) << recording;
}

}  // namespace
