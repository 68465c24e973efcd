// What the web back end reads from the page it runs in.
#pragma once

#include "platform/sdl/Renderer.h"

namespace engine {
class Engine;
}

namespace platform {

// The screen's safe-area insets (notch, rounded corners, system bars) in canvas pixels, as the page's CSS
// env(safe-area-inset-*) gives them; all zero on a screen without any.
SafeArea PageSafeArea();

// Calls `job(arg)` once the page is idle (after the frames it is drawing now, at most a second from now): for
// start-up work no frame waits for, such as the Web Audio set-up.
void WhenPageIdle(void (*job)(void*), void* arg);

// Downloads the game's files that its first frame does not need (the site's assets package, which
// scripts/build-web packs apart from the start package) into /assets, and calls `job(arg)` once they are all
// there. A download that fails puts the page's start-up failure up (ShowStartFailure).
void LoadGameFiles(void (*job)(void*), void* arg);

// Puts the page's start-up failure (web.js: a message in the player's language and a button to try again) in
// place of the canvas: for a game whose files arrived but cannot be read, so the page never stays blank.
void ShowStartFailure();

// How the app tells that its start menu shows: the page asks it (PageHooks.cpp) before it goes over to a new
// version of the site, which it does only there, never during a game. Until one is given, never.
void SetStartMenuTest(bool (*onStartMenu)(const engine::Engine& engine));

// How the app tells the language it plays in, as the page names it ("en", "pt"): the screen reader's mirror
// gives it to the page's `lang`, read through the app's one reader of the stored language. Until one is
// given, "en".
void SetLanguageReader(const char* (*language)(engine::Engine& engine));

// While these live, what the page asks of the game (PageHooks.cpp: the scene dump, the screen reader's
// mirror, whether the start menu shows) is asked of `engine`. The
// back end makes them beside the engine it owns and drops them before it; one engine at a time has them.
class PageHooks {
public:
    explicit PageHooks(engine::Engine& engine);
    ~PageHooks();
    PageHooks(const PageHooks&) = delete;
    PageHooks& operator=(const PageHooks&) = delete;
};

}  // namespace platform
