// What the desktop and the browser do differently around the SDL back end, behind one interface: the desktop's
// host (platform/sdl/DesktopHost.cpp) or the page's (platform/web/WebHost.cpp), whichever the build compiles.
#pragma once

#include <SDL.h>

#include <functional>
#include <memory>

#include "engine/Engine.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/RendererChoice.h"

namespace platform {

class PlatformHost {
public:
    // The host of this build.
    static std::unique_ptr<PlatformHost> Create();
    virtual ~PlatformHost() = default;

    // Around SDL_Init: the environment SDL reads, and the libraries loaded ahead on threads of their own.
    virtual void BeforeSdlInit() = 0;
    virtual void AfterSdlInit() = 0;
    // Flags the window opens with besides resizable and high-DPI: the page's opens for OpenGL at once, since
    // the GL renderer would otherwise make it again, resizing the canvas four more times (each resize of a
    // canvas with a WebGL context, which the page makes early, costs the GPU process a new drawing buffer).
    virtual Uint32 WindowFlags() const = 0;
    // The renderer for the window just opened, and why.
    virtual RendererChoice ChooseRenderer(SDL_Window* window) = 0;

    // The engine the back end made (its vibration, what the page may ask of it); Detach before it goes.
    virtual void Attach(engine::Engine& engine) = 0;
    virtual void Detach() = 0;
    // The screen's safe-area insets (notch, rounded corners) in canvas pixels; none on the desktop.
    virtual SafeArea Insets() const = 0;
    // A scene has gone: its memory goes back to the system, where the heap can give memory back.
    virtual void ReleaseFreedMemory() = 0;
    // Start-up work no frame waits for: the desktop runs it at once, the page once it is idle.
    virtual void WhenIdle(void (*job)(void*), void* arg) = 0;

    // The frame loop: `turn` again and again until `quit` (the desktop's, which returns 0), or one turn a
    // display refresh handed to the browser, which never returns.
    virtual int Run(std::function<void()> turn, const bool& quit) = 0;
    // Frames keep the display's refresh (the browser's): the loop keeps no beat of its own.
    virtual bool PacedByDisplay() const = 0;
    // A frame that loads a scene leaves its first picture to the next frame: in the browser a frame is one task
    // of the page, and loading the game scene and drawing it (decoding its sprites, uploading them) in one task
    // keeps a phone from answering for as long as both take.
    virtual bool DrawsNewSceneNextFrame() const = 0;
    // Sleeps until an event arrives, Wake() is called or `seconds` (infinity: no limit) have passed; true with
    // the event taken. The page cannot block: its loop stops calling the turn until then (a short sleep is
    // left to the next display refresh), and the call returns false at once.
    virtual bool WaitEvent(double seconds, SDL_Event& event) = 0;
    // Ends a WaitEvent early. Any thread (the stand-ins' workers post work to the engine).
    virtual void Wake() = 0;
    // The page reports the player leaving and coming back itself (hidden or shown, pagehide, pageshow),
    // calling `changed` inside the page's event, since a hidden page gets no display refresh to run a frame
    // on; the window's own events (SdlInput) then say nothing of it. False: the window's events tell.
    virtual bool WatchPresence(std::function<void(engine::Presence)> changed) = 0;
};

}  // namespace platform
