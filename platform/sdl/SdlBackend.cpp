// The SDL frame loop: the back end's parts put together, frames run and drawn, still screens waited out, and
// screenshots.
#include "platform/sdl/SdlBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_set>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/ui/Ui.h"
#include "platform/sdl/FramePacing.h"
#include "platform/sdl/Mixer.h"
#include "platform/sdl/PlatformHost.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlVideo.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/TextRenderer.h"

namespace platform {

struct SdlBackend::Impl {
    std::unique_ptr<PlatformHost> host = PlatformHost::Create();  // the desktop's or the page's
    engine::SteadyClock clock;
    engine::ManualClock frameClock;  // the engine's clock with fixed frames
    double fixedFrameTime = 0;
    double owed = 0;      // frame time a fixed-frame Advance has still to run
    bool unseen = false;  // SDL's dummy or offscreen video driver: nobody watches the frames
    SDL_Window* window = nullptr;
    SDL_Renderer* sdlRenderer = nullptr;
    std::unique_ptr<TextRenderer> text;
    std::unique_ptr<SdlVideo> video;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<SdlAudio> audio;
    std::unique_ptr<engine::Engine> engine;

    std::unique_ptr<SdlInput> input;
    FramePacing pacing;
    bool devicesWait = false;  // the first frame is drawn: gamepads and sound open after the next one
    std::uint64_t framesDrawn = 0;
    bool drawPending = false;  // a new scene's first picture waits for the next frame
    int drawnScene = -1;       // the scene whose sprites the renderer keeps

    ~Impl() {
        if (engine) {
            engine->MainThread().SetWake({});
            host->Detach();
        }
        input.reset();
        engine.reset();
        audio.reset();
        renderer.reset();
        video.reset();
        text.reset();
        if (sdlRenderer) SDL_DestroyRenderer(sdlRenderer);
        if (window) SDL_DestroyWindow(window);
        host.reset();
        SDL_Quit();
    }

    double FramePeriod() const { return FramePacing::Period(engine->TargetFrameRate()); }

    // The engine's canvas takes the shape of the window's safe part (a taller window, a taller canvas; a wider
    // one, a wide canvas), and the layout follows at once: a window resized or a phone turned on a still
    // screen, which runs no frame, is drawn in its new arrangement.
    void FitCanvas() {
        renderer->SetSafeArea(host->Insets());
        engine->SetScreenShape(renderer->SafeSize());
        engine->UpdateLayout();
    }

    void Draw() {
        FitCanvas();
        renderer->Draw(engine->DrawList(), engine->CanvasSize());
    }

    // Draws and presents the frame unless the window shows it already: the same items in the same view and
    // no new video picture (a 30 fps clip in a 60 fps scene is drawn 30 times a second).
    void DrawChanged() {
        FitCanvas();
        std::vector<engine::DrawItem> items = engine->DrawList();
        if (!input->redraw && renderer->Drawn(items, engine->CanvasSize())) return;
        renderer->Draw(items, engine->CanvasSize());
        Present();
    }

    // A new scene: textures of sprites no object refers to any more go, and the memory freed with them (and
    // with the old scene's objects and video frames) goes back to the system.
    void SceneChanged() {
        drawnScene = engine->SceneIndex();
        std::unordered_set<const engine::Sprite*> used;
        engine->ForEachObject([&](const engine::GameObject& object) {
            for (auto& c : object.Components())
                if (auto* image = dynamic_cast<const engine::Image*>(c.get())) {
                    used.insert(image->GetSprite());
                    used.insert(image->OverrideSprite());
                }
        });
        renderer->KeepOnly(used);
        host->ReleaseFreedMemory();
    }

    void Present() {
        SDL_RenderPresent(sdlRenderer);
        if (++framesDrawn == 1) {
            SDL_RendererInfo info{};
            SDL_GetRendererInfo(sdlRenderer, &info);
            engine::Log::Info("First frame drawn " + std::to_string(std::lround(clock.Now() * 1000)) +
                              " ms after the SDL back end started (renderer " + (info.name ? info.name : "?") + ")");
            // Gamepads and sound wait until the frame after the first is drawn: finding the pads (udev, a walk
            // through /sys), loading the mixer (the libraries of dozens of decoders) and opening the output take
            // longer than drawing a frame, and the second frame is often the first one a player sees (a video's
            // second picture). The mixer loads meanwhile, on a thread of its own. Pads plugged in already
            // arrive as added devices with the next events.
            mixer::LoadAhead();
            devicesWait = true;
        }
        input->redraw = false;
    }

    void OpenDevices() {
        devicesWait = false;
        OpenGamepads();
        host->WhenIdle([](void* impl) { static_cast<Impl*>(impl)->OpenAudio(); }, this);
    }

    // Gamepads are a bonus: without the subsystem the keyboard still plays.
    static void OpenGamepads() {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
            engine::Log::Info(std::string("No gamepad support (") + SDL_GetError() + ")");
    }

    void OpenAudio() {
        audio = SdlAudio::Open();
        if (audio) engine->SetAudioDevice(audio.get());
    }

    // Fixed frames last their time; others the real time since the last one, as the pacing gives it.
    double TakeDeltaTime() {
        return fixedFrameTime > 0 ? fixedFrameTime : pacing.TakeDeltaTime(clock.Now(), FramePeriod());
    }

    void Beat() { pacing.Beat(clock.Now(), FramePeriod()); }

    // Waits for the next event, posted work or `until` on the real-time clock (infinity: no limit), never
    // ending before it; a window that lost its picture is given the last frame again first. With a gamepad
    // open SDL can only wait for events by polling every millisecond: the loop then sleeps a frame period at
    // most, and reads the pads when it wakes.
    void Rest(double until) {
        if (input->redraw) {
            Draw();
            Present();
        }
        const double wait = until - clock.Now();
        if (wait <= 0) return;
        SDL_Event event;
        if (input->HasGamepads())
            SDL_Delay(static_cast<Uint32>(std::ceil(std::min(wait, FramePeriod()) * 1000)));
        else if (host->WaitEvent(wait, event))
            input->Handle(event);
    }
};

std::unique_ptr<Backend> CreateSdlBackend(engine::EngineConfig config, const engine::TypeRegistry& types,
                                          const SdlOptions& options, std::string& error) {
    return SdlBackend::Create(std::move(config), types, options, error);
}

std::unique_ptr<SdlBackend> SdlBackend::Create(engine::EngineConfig config, const engine::TypeRegistry& types,
                                               const SdlOptions& options, std::string& error) {
    auto impl = std::make_unique<Impl>();
    if (!StartSdlVideo(*impl->host, impl->unseen, error)) return nullptr;
    if (!OpenWindow(*impl->host, options.windowWidth, options.windowHeight, impl->window, impl->sdlRenderer, error))
        return nullptr;
    impl->text = TextRenderer::Create(impl->sdlRenderer, error);
    if (!impl->text) return nullptr;
    impl->video = std::make_unique<SdlVideo>(impl->sdlRenderer);
    impl->renderer = std::make_unique<Renderer>(impl->sdlRenderer, *impl->text, *impl->video);
    impl->fixedFrameTime = options.fixedFrameTime;
    const engine::Clock& engineClock =
        options.fixedFrameTime > 0 ? static_cast<const engine::Clock&>(impl->frameClock) : impl->clock;
    impl->engine = std::make_unique<engine::Engine>(std::move(config), types, engineClock);
    impl->engine->SetVideoDevice(impl->video.get());
    impl->input = std::make_unique<SdlInput>(impl->window, impl->sdlRenderer, *impl->renderer, *impl->engine);
    impl->host->Attach(*impl->engine);
    impl->pacing.displayBeat = impl->host->PacedByDisplay();
    // Work posted from the stand-ins' workers (or the page's callbacks) wakes a still screen's sleep.
    impl->engine->MainThread().SetWake([host = impl->host.get()] { host->Wake(); });
    return std::unique_ptr<SdlBackend>(new SdlBackend(std::move(impl)));
}

// A page that reports its own hiding and showing has the frame that takes it run at once: a hidden page gets
// no display refresh to run it on, and the game's clock would count the time away.
SdlBackend::SdlBackend(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {
    _impl->input->windowPresence = !_impl->host->WatchPresence([this](engine::Presence presence) {
        _impl->input->presence.push_back(presence);
        Step(std::numeric_limits<double>::infinity());
    });
}
SdlBackend::~SdlBackend() = default;

engine::Engine& SdlBackend::GetEngine() { return *_impl->engine; }
const engine::Clock& SdlBackend::RealtimeClock() const {
    return _impl->fixedFrameTime > 0 ? static_cast<const engine::Clock&>(_impl->frameClock) : _impl->clock;
}
std::uint64_t SdlBackend::FramesDrawn() const { return _impl->framesDrawn; }
bool SdlBackend::HasAudio() const { return _impl->audio != nullptr; }
engine::Vec2 SdlBackend::WindowToCanvas(float x, float y) const { return _impl->input->WindowToCanvas(x, y); }

std::string SdlBackend::RendererName() const {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(_impl->sdlRenderer, &info);
    return info.name ? info.name : "";
}

void SdlBackend::RunFrame(double deltaTime, std::vector<engine::Vec2> taps, std::vector<engine::Key> keys,
                          std::vector<engine::Presence> presence) {
    _impl->FitCanvas();
    BeforeFrame(deltaTime);
    if (_impl->fixedFrameTime > 0) _impl->frameClock.Advance(deltaTime);
    const bool openDevices = _impl->devicesWait;
    _impl->engine->Tick({deltaTime, std::move(taps), std::move(keys), std::move(presence)});
    _impl->video->Prune();
    const bool newScene = _impl->engine->SceneIndex() != _impl->drawnScene;
    if (newScene) _impl->SceneChanged();
    // (The first scene is drawn at once: the first frame waits for nothing.)
    _impl->drawPending = newScene && _impl->framesDrawn > 0 && _impl->host->DrawsNewSceneNextFrame();
    if (!_impl->drawPending) _impl->DrawChanged();
    if (openDevices) _impl->OpenDevices();
}

void SdlBackend::Frame(double deltaTime, std::vector<engine::Vec2> taps) {
    _impl->pacing.lastFrame = _impl->clock.Now();
    RunFrame(deltaTime, std::move(taps));
}

void SdlBackend::Step(double until) {
    Impl& s = *_impl;
    s.input->Poll();
    if (s.input->quit) return;
    if (s.fixedFrameTime > 0) {
        RunFrame(s.fixedFrameTime, std::exchange(s.input->taps, {}), std::exchange(s.input->keys, {}),
                 std::exchange(s.input->presence, {}));
        // Fixed frames nobody watches run back to back; watched ones at the frame rate.
        if (!s.unseen) {
            s.Beat();
            if (const double wait = s.pacing.nextFrame - s.clock.Now(); wait > 0)
                SDL_Delay(static_cast<Uint32>(std::ceil(wait * 1000)));
        }
        return;
    }
    const bool inputWaiting = !s.input->taps.empty() || !s.input->keys.empty() || !s.input->presence.empty();
    const double due = inputWaiting || s.drawPending || Busy() ? 0 : s.engine->SecondsUntilDue();
    if (due == std::numeric_limits<double>::infinity()) {
        // A still screen: sleep until input or posted work, and show the last frame again only if the window
        // lost it.
        if (s.devicesWait) s.OpenDevices();
        s.pacing.resumed = true;
        s.Rest(until);
        return;
    }
    if (const double at = s.pacing.NextFrameAt(s.clock.Now(), due); at > s.clock.Now()) {
        // The frames before would show the same: none is drawn, and input still wakes the loop.
        s.Rest(std::min(at, until));
        return;
    }
    RunFrame(s.TakeDeltaTime(), std::exchange(s.input->taps, {}), std::exchange(s.input->keys, {}),
             std::exchange(s.input->presence, {}));
    s.Beat();
}

void SdlBackend::Advance(double seconds) {
    Impl& s = *_impl;
    if (s.fixedFrameTime > 0) {
        // Whole frames, the remainder carried to the next wait, as headless.
        s.owed += seconds;
        while (!s.input->quit && s.owed >= s.fixedFrameTime - 1e-9) {
            s.owed -= s.fixedFrameTime;
            Step(std::numeric_limits<double>::infinity());
        }
        return;
    }
    const double until = _impl->clock.Now() + seconds;
    while (!_impl->input->quit && _impl->clock.Now() < until) Step(until);
}

void SdlBackend::Tap(engine::Vec2 point) {
    _impl->FitCanvas();
    _impl->engine->UpdateLayout();
    RunFrame(_impl->TakeDeltaTime(), {point});
}

void SdlBackend::PressKey(engine::Key key) {
    _impl->engine->UpdateLayout();
    RunFrame(_impl->TakeDeltaTime(), {}, {key});
}

void SdlBackend::ChangePresence(engine::Presence presence) { RunFrame(_impl->TakeDeltaTime(), {}, {}, {presence}); }

// The desktop turns the loop until the window closes; the page hands it to the browser and never returns.
int SdlBackend::Run() {
    return _impl->host->Run([this] { Step(std::numeric_limits<double>::infinity()); }, _impl->input->quit);
}

bool SdlBackend::ReadFrame(RgbaImage& image, std::string& error) {
    Impl& s = *_impl;
    s.Draw();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(s.sdlRenderer, &w, &h);
    image.width = w;
    image.height = h;
    image.bytes.assign(static_cast<std::size_t>(w) * h * 4, 0);
    const int read = SDL_RenderReadPixels(s.sdlRenderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.bytes.data(), w * 4);
    s.Present();
    if (read != 0) {
        error = std::string("cannot read the frame back (") + SDL_GetError() + ")";
        return false;
    }
    // The window has no alpha of its own: every pixel of a frame is opaque.
    for (std::size_t i = 3; i < image.bytes.size(); i += 4) image.bytes[i] = 255;
    return true;
}

bool SdlBackend::Screenshot(const std::string& file, std::string& error) {
    RgbaImage image;
    return ReadFrame(image, error) && WritePng(file, image, error);
}

}  // namespace platform
