// The SDL frame loop: window and renderer, events to taps, idle waits, frame pacing and screenshots.
#include "platform/sdl/SdlBackend.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <malloc.h>
#ifndef __EMSCRIPTEN__
#include <unistd.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <unordered_set>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/ui/Ui.h"
#include "platform/sdl/Mixer.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/RendererChoice.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlVideo.h"
#ifndef __EMSCRIPTEN__
#include "platform/sdl/Vpx.h"
#include "platform/sdl/X11Atoms.h"
#endif
#include "platform/sdl/TextRenderer.h"
#include "platform/sdl/Ttf.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/Page.h"
#include "platform/web/Vibration.h"
#endif

namespace platform {

namespace {

constexpr double kMaxFrameTime = 0.1;  // seconds; a longer stall counts as this much frame time
constexpr int kDefaultFrameRate = 60;  // frames per second while the game has set none
constexpr double kStillPoll = 0.25;    // seconds a still screen waits before asking the engine again
constexpr int kMinWindowWidth = 270, kMinWindowHeight = 480;

#ifndef __EMSCRIPTEN__
// The window's X11 display, for asking the server about direct rendering; null on other video drivers.
void* X11Display(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo wm;
    SDL_VERSION(&wm.version);
    if (SDL_GetWindowWMInfo(window, &wm) && wm.subsystem == SDL_SYSWM_X11) return wm.info.x11.display;
#else
    (void)window;
#endif
    return nullptr;
}

// SDL_Init connects to the session's D-Bus. With no bus named and none in its usual place ($XDG_RUNTIME_DIR/bus),
// libdbus would run dbus-launch to start one: a process forked before the window opens, and a bus left behind.
// The game needs no bus of its own starting (it takes no typed text, so no input method; SDL holds off X's
// screen saver through the X server as well), so the bus is named at its usual place, where connecting fails
// at once. A bus the session has is used as before.
void AvoidStartingSessionBus() {
    if (std::getenv("DBUS_SESSION_BUS_ADDRESS")) return;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string folder = runtime && *runtime ? runtime : "/run/user/" + std::to_string(getuid());
    setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + folder + "/bus").c_str(), 0);
}
#endif

}  // namespace

namespace {

std::optional<engine::Key> KeyOf(SDL_Keycode key) {
    switch (key) {
        case SDLK_LEFT: return engine::Key::Left;
        case SDLK_RIGHT: return engine::Key::Right;
        case SDLK_UP: return engine::Key::Up;
        case SDLK_DOWN: return engine::Key::Down;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_SPACE: return engine::Key::Submit;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return engine::Key::Cancel;
        default: return std::nullopt;
    }
}

std::optional<engine::Key> PadKeyOf(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return engine::Key::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return engine::Key::Right;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return engine::Key::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return engine::Key::Down;
        case SDL_CONTROLLER_BUTTON_A: return engine::Key::Submit;
        case SDL_CONTROLLER_BUTTON_START:
        case SDL_CONTROLLER_BUTTON_B: return engine::Key::Cancel;
        default: return std::nullopt;
    }
}

bool IsArrow(engine::Key key) { return key != engine::Key::Submit && key != engine::Key::Cancel; }

}  // namespace

struct SdlBackend::Impl {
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
#ifdef __EMSCRIPTEN__
    PageVibration vibration;
#endif
    std::unique_ptr<engine::Engine> engine;
#ifdef __EMSCRIPTEN__
    std::unique_ptr<PageHooks> pageHooks;  // the page asks this engine
#endif

    std::vector<engine::Vec2> taps;  // canvas points waiting for the next frame
    std::vector<engine::Key> keys;   // key and gamepad presses waiting for the next frame
    std::vector<SDL_GameController*> pads;
    double lastFrame = 0;      // real-time clock at the start of the last frame
    double nextFrame = 0;      // real-time clock at which the next frame is due
    bool resumed = true;       // the next frame follows a still screen (or is the first)
    bool redraw = false;       // the window needs the current frame again (exposed, resized)
    bool devicesWait = false;  // the first frame is drawn: gamepads and sound open after the next one
    bool quit = false;
    std::uint64_t framesDrawn = 0;
    int drawnScene = -1;  // the scene whose sprites the renderer keeps

    ~Impl() {
        for (SDL_GameController* pad : pads) SDL_GameControllerClose(pad);
#ifdef __EMSCRIPTEN__
        pageHooks.reset();
#endif
        engine.reset();
        audio.reset();
        renderer.reset();
        video.reset();
        text.reset();
        if (sdlRenderer) SDL_DestroyRenderer(sdlRenderer);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }

    double FramePeriod() const {
        int fps = engine->TargetFrameRate();
        return 1.0 / (fps > 0 ? fps : kDefaultFrameRate);
    }

    // The engine's canvas takes the shape of the window's safe part (a taller window, a taller canvas).
    void FitCanvas() {
#ifdef __EMSCRIPTEN__
        renderer->SetSafeArea(PageSafeArea());
#endif
        engine->SetScreenShape(renderer->SafeSize());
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
        if (!redraw && renderer->Drawn(items, engine->CanvasSize())) return;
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
#ifndef __EMSCRIPTEN__
        malloc_trim(0);  // the browser build's heap only grows
#endif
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
        redraw = false;
    }

    void OpenDevices() {
        devicesWait = false;
        OpenGamepads();
#ifdef __EMSCRIPTEN__
        // The browser shows a frame only once the turn that drew it returns, and the page's Web Audio set-up
        // takes tens of milliseconds, which no frame waits for (a phone holds sound back until a touch
        // anyway): the output opens once the page is idle.
        WhenPageIdle([](void* impl) { static_cast<Impl*>(impl)->OpenAudio(); }, this);
#else
        OpenAudio();
#endif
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

    engine::Vec2 PixelToCanvas(float x, float y) const { return renderer->View(engine->CanvasSize()).ToCanvas(x, y); }

    engine::Vec2 WindowToCanvas(float x, float y) const {
        int windowW = 0, windowH = 0, pixelW = 0, pixelH = 0;
        SDL_GetWindowSize(window, &windowW, &windowH);
        SDL_GetRendererOutputSize(sdlRenderer, &pixelW, &pixelH);
        float sx = windowW > 0 ? static_cast<float>(pixelW) / static_cast<float>(windowW) : 1;
        float sy = windowH > 0 ? static_cast<float>(pixelH) / static_cast<float>(windowH) : 1;
        return PixelToCanvas(x * sx, y * sy);
    }

    void AddTap(engine::Vec2 point) {
        engine::Vec2 size = engine->CanvasSize();
        if (point.x < 0 || point.y < 0 || point.x > size.x || point.y > size.y) return;  // on a letterbox bar
        taps.push_back(point);
    }

    void Handle(const SDL_Event& event) {
        switch (event.type) {
            case SDL_QUIT: quit = true; break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                    event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    event.window.event == SDL_WINDOWEVENT_RESTORED)
                    redraw = true;
                break;
            case SDL_MOUSEBUTTONUP:
                // Touches also arrive as mouse events; those are taken from the finger events below.
                if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID)
                    AddTap(WindowToCanvas(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
                break;
            case SDL_KEYDOWN:
                if (auto key = KeyOf(event.key.keysym.sym); key && (!event.key.repeat || IsArrow(*key)))
                    keys.push_back(*key);
                break;
            case SDL_CONTROLLERBUTTONDOWN:
                if (auto key = PadKeyOf(event.cbutton.button)) keys.push_back(*key);
                break;
            case SDL_CONTROLLERDEVICEADDED:
                if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which)) pads.push_back(pad);
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                for (auto it = pads.begin(); it != pads.end(); ++it)
                    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == event.cdevice.which) {
                        SDL_GameControllerClose(*it);
                        pads.erase(it);
                        break;
                    }
                break;
            case SDL_FINGERUP: {
                int pixelW = 0, pixelH = 0;
                SDL_GetRendererOutputSize(sdlRenderer, &pixelW, &pixelH);
                AddTap(PixelToCanvas(event.tfinger.x * static_cast<float>(pixelW),
                                     event.tfinger.y * static_cast<float>(pixelH)));
                break;
            }
            default: break;
        }
    }

    void PollEvents() {
        SDL_Event event;
        while (!quit && SDL_PollEvent(&event)) Handle(event);
    }

    // Real seconds since the last frame, clamped; after a still screen (and on the first frame), one frame
    // period, and the frames' beat starts again from this one.
    double TakeDeltaTime() {
        if (fixedFrameTime > 0) return fixedFrameTime;
        const double now = clock.Now();
        double dt = now - lastFrame;
        if (resumed) {
            dt = FramePeriod();
            nextFrame = now;
        }
        lastFrame = now;
        resumed = false;
        return std::clamp(dt, 0.0, kMaxFrameTime);
    }

    // After a frame: the next one is due a period later at the game's frame rate. Frames are due whole periods
    // after the first one following a still screen, which was given one period of frame time: so the frame
    // that brings a video's next picture, or the end of a routine's wait, comes as soon as that time has
    // passed in real time too, not a frame later.
    void Beat() {
        const double period = FramePeriod();
        const double now = clock.Now();
        nextFrame += period;
        if (nextFrame < now - period || nextFrame > now + period) nextFrame = now + period;  // fell behind
    }

    // When the next frame runs on the real-time clock: at once after a still screen; else at the frame rate's
    // beat (the browser's display refresh keeps that), or later if the engine shows nothing new before then
    // (a clip's next picture, a routine's wait for seconds). A frame comes at least every kMaxFrameTime, the
    // longest frame time a frame is given.
    double NextFrameAt(double secondsUntilDue) const {
        if (resumed) return clock.Now();
        const double due = lastFrame + std::min(secondsUntilDue, kMaxFrameTime);
#ifdef __EMSCRIPTEN__
        return due;
#else
        return std::max(nextFrame, due);
#endif
    }

    // Waits for the next event until `until` on the real-time clock, rounded up to a millisecond (never ending
    // before it); a window that lost its picture is given the last frame again first. With a gamepad open SDL
    // can only wait for events by polling every millisecond: the loop then sleeps a frame period at most,
    // and reads the pads when it wakes.
    void Rest(double until) {
        if (redraw) {
            Draw();
            Present();
        }
        const double wait = until - clock.Now();
        if (wait <= 0) return;
        SDL_Event event;
        if (!pads.empty())
            SDL_Delay(static_cast<Uint32>(std::ceil(std::min(wait, FramePeriod()) * 1000)));
        else if (SDL_WaitEventTimeout(&event, static_cast<int>(std::ceil(wait * 1000))))
            Handle(event);
    }
};

std::unique_ptr<Backend> CreateSdlBackend(engine::EngineConfig config, const engine::TypeRegistry& types,
                                          const SdlOptions& options, std::string& error) {
    return SdlBackend::Create(std::move(config), types, options, error);
}

std::unique_ptr<SdlBackend> SdlBackend::Create(engine::EngineConfig config, const engine::TypeRegistry& types,
                                               const SdlOptions& options, std::string& error) {
#ifndef __EMSCRIPTEN__
    // The game takes no typed text, so X's input method needs no compose table: reading the locale's (thousands
    // of lines) would be most of SDL_Init's work on X11. A table the player names is kept. Set before SDL or the
    // decoder's loading thread reads the environment, and left set (the game starts no other program).
    setenv("XCOMPOSEFILE", "/dev/null", 0);
    AvoidStartingSessionBus();
#endif
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Without a Wayland session the Wayland probe can only fail, and its library says so on standard error.
#ifndef __EMSCRIPTEN__
    if (!SDL_GetHint(SDL_HINT_VIDEODRIVER) && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("XDG_RUNTIME_DIR"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,KMSDRM");
#endif
#ifndef __EMSCRIPTEN__
    vpx::LoadAhead();  // for the splash, while SDL opens the window
#endif
    ttf::LoadAhead();  // for the labels, likewise
#ifndef __EMSCRIPTEN__
    x11::BatchSdlAtoms(true);
#endif
    const int init = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
#ifndef __EMSCRIPTEN__
    x11::BatchSdlAtoms(false);
#endif
    if (init != 0) {
        error = !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")
                    ? "no display to open a window on (DISPLAY is not set)"
                    : std::string("cannot open a window (") + SDL_GetError() + ")";
        SDL_Quit();
        return nullptr;
    }
    // With no display SDL falls back to drivers that draw nowhere; those only count when asked for by name
    // (SDL_VIDEODRIVER=dummy in tests and automation).
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if ((driver == "offscreen" || driver == "dummy") &&
        !(asked && std::string(asked).find(driver) != std::string::npos)) {
        error = "no display to open a window on (DISPLAY is not set)";
        SDL_Quit();
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->unseen = driver == "offscreen" || driver == "dummy";
    impl->window = SDL_CreateWindow("Memory Match", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.windowWidth,
                                    options.windowHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!impl->window) {
        error = std::string("cannot open a window (") + SDL_GetError() + ")";
        return nullptr;
    }
    SDL_SetWindowMinimumSize(impl->window, kMinWindowWidth, kMinWindowHeight);
#ifdef __EMSCRIPTEN__
    const RendererChoice choice{false, "the browser draws it with WebGL"};  // its own choice of GPU or not
#else
    const RendererChoice choice = ChooseRenderer(ProbeRenderer(X11Display(impl->window)));
#endif
    if (choice.software) {
        // The window's surface would otherwise be drawn through OpenGL as well.
        if (!SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION)) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    } else {
        impl->sdlRenderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    }
    if (!impl->sdlRenderer) impl->sdlRenderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
    if (!impl->sdlRenderer) {
        error = std::string("cannot draw in the window (") + SDL_GetError() + ")";
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(impl->sdlRenderer, &info);
    engine::Log::Info(std::string("Renderer: ") + (info.name ? info.name : "?") + " (" + choice.reason + ")");
    impl->text = TextRenderer::Create(impl->sdlRenderer, error);
    if (!impl->text) return nullptr;
    impl->video = std::make_unique<SdlVideo>(impl->sdlRenderer);
    impl->renderer = std::make_unique<Renderer>(impl->sdlRenderer, *impl->text, *impl->video);
    impl->fixedFrameTime = options.fixedFrameTime;
    const engine::Clock& engineClock =
        options.fixedFrameTime > 0 ? static_cast<const engine::Clock&>(impl->frameClock) : impl->clock;
    impl->engine = std::make_unique<engine::Engine>(std::move(config), types, engineClock);
    impl->engine->SetVideoDevice(impl->video.get());
#ifdef __EMSCRIPTEN__
    impl->engine->SetVibrationDevice(&impl->vibration);
    impl->pageHooks = std::make_unique<PageHooks>(*impl->engine);
#endif
    return std::unique_ptr<SdlBackend>(new SdlBackend(std::move(impl)));
}

SdlBackend::SdlBackend(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
SdlBackend::~SdlBackend() = default;

engine::Engine& SdlBackend::GetEngine() { return *_impl->engine; }
const engine::Clock& SdlBackend::RealtimeClock() const {
    return _impl->fixedFrameTime > 0 ? static_cast<const engine::Clock&>(_impl->frameClock) : _impl->clock;
}
std::uint64_t SdlBackend::FramesDrawn() const { return _impl->framesDrawn; }
bool SdlBackend::HasAudio() const { return _impl->audio != nullptr; }
engine::Vec2 SdlBackend::WindowToCanvas(float x, float y) const { return _impl->WindowToCanvas(x, y); }

std::string SdlBackend::RendererName() const {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(_impl->sdlRenderer, &info);
    return info.name ? info.name : "";
}

void SdlBackend::RunFrame(double deltaTime, std::vector<engine::Vec2> taps, std::vector<engine::Key> keys) {
    _impl->FitCanvas();
    BeforeFrame(deltaTime);
    if (_impl->fixedFrameTime > 0) _impl->frameClock.Advance(deltaTime);
    const bool openDevices = _impl->devicesWait;
    _impl->engine->Tick({deltaTime, std::move(taps), std::move(keys)});
    _impl->video->Prune();
    if (_impl->engine->SceneIndex() != _impl->drawnScene) _impl->SceneChanged();
    _impl->DrawChanged();
    if (openDevices) _impl->OpenDevices();
}

void SdlBackend::Frame(double deltaTime, std::vector<engine::Vec2> taps) {
    _impl->lastFrame = _impl->clock.Now();
    RunFrame(deltaTime, std::move(taps));
}

void SdlBackend::Step(double until) {
    Impl& s = *_impl;
    s.PollEvents();
    if (s.quit) return;
    if (s.fixedFrameTime > 0) {
        RunFrame(s.fixedFrameTime, std::exchange(s.taps, {}), std::exchange(s.keys, {}));
        // Fixed frames nobody watches run back to back; watched ones at the frame rate.
        if (!s.unseen) {
            s.Beat();
            if (const double wait = s.nextFrame - s.clock.Now(); wait > 0)
                SDL_Delay(static_cast<Uint32>(std::ceil(wait * 1000)));
        }
        return;
    }
    const bool input = !s.taps.empty() || !s.keys.empty();
    const double due = input || Busy() ? 0 : s.engine->SecondsUntilDue();
    if (due == std::numeric_limits<double>::infinity()) {
        // A still screen: sleep until input, and show the last frame again only if the window lost it.
        if (s.devicesWait) s.OpenDevices();
        s.resumed = true;
        s.Rest(std::min(s.clock.Now() + kStillPoll, until));
        return;
    }
    if (const double at = s.NextFrameAt(due); at > s.clock.Now()) {
        // The frames before would show the same: none is drawn, and input still wakes the loop.
        s.Rest(std::min(at, until));
        return;
    }
    RunFrame(s.TakeDeltaTime(), std::exchange(s.taps, {}), std::exchange(s.keys, {}));
    s.Beat();
}

void SdlBackend::Advance(double seconds) {
    Impl& s = *_impl;
    if (s.fixedFrameTime > 0) {
        // Whole frames, the remainder carried to the next wait, as headless.
        s.owed += seconds;
        while (!s.quit && s.owed >= s.fixedFrameTime - 1e-9) {
            s.owed -= s.fixedFrameTime;
            Step(std::numeric_limits<double>::infinity());
        }
        return;
    }
    const double until = _impl->clock.Now() + seconds;
    while (!_impl->quit && _impl->clock.Now() < until) Step(until);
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

#ifdef __EMSCRIPTEN__
// In the browser the page owns the loop: one turn a display refresh (none while the page is hidden), and a
// still screen only reads its input. This call does not return; the game lives as long as the page.
int SdlBackend::Run() {
    emscripten_set_main_loop_arg(
        [](void* self) {
            auto& backend = *static_cast<SdlBackend*>(self);
            backend.Step(backend._impl->clock.Now());
        },
        this, 0, 1);
    return 0;
}
#else
int SdlBackend::Run() {
    while (!_impl->quit) Step(std::numeric_limits<double>::infinity());
    return 0;
}
#endif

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
