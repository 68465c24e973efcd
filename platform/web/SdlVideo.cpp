// The web build's video device: each playing clip is a muted <video> element of the page, which the browser
// decodes off the wasm heap; each new picture goes straight into the player's GL texture (texImage2D). The
// player's time is the element's playback time. Without H.264, or when the clip fails before its first picture,
// the time follows frame time, as it does headless, so the scenes that watch it still move on, and the player
// shows the clip's still (a picture the build takes from it, beside it as .jpg) instead of black.
#include "platform/sdl/SdlVideo.h"

#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>

#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace platform {

namespace {

// The browser-side JavaScript below keeps its own layout.
// clang-format off
// A new muted, inline <video> for `url`; its number, or 0 when the browser cannot play H.264 in MP4.
EM_JS(int, CreateVideoElement, (const char* url), {
    const probe = document.createElement("video");
    if (!probe.canPlayType('video/mp4; codecs="avc1.42E01E"')) return 0;
    const videos = (Module.videos = Module.videos || { next: 1 });
    const video = document.createElement("video");
    video.muted = true;
    video.playsInline = true;
    video.preload = "auto";
    video.crossOrigin = "anonymous";
    const entry = { video: video, failed: false, frames: 0, uploaded: -1 };
    video.addEventListener("error", function () { entry.failed = true; });
    // Counts the pictures the browser has presented, so each one is uploaded once.
    const count = function () {
        entry.frames++;
        if (video.requestVideoFrameCallback) video.requestVideoFrameCallback(count);
    };
    if (video.requestVideoFrameCallback) video.requestVideoFrameCallback(count);
    else video.addEventListener("timeupdate", function () { entry.frames++; });
    video.addEventListener("loadeddata", function () { entry.frames++; });
    video.src = Module.locateFile ? Module.locateFile(UTF8ToString(url), "") : UTF8ToString(url);
    const id = videos.next++;
    videos[id] = entry;
    return id;
});

// A picture in place of a clip: an <img> kept as an element is, which counts one picture once it has loaded.
EM_JS(int, CreateStillImage, (const char* url), {
    const videos = (Module.videos = Module.videos || { next: 1 });
    const image = new Image();
    const entry = { video: image, still: true, failed: false, frames: 0, uploaded: 0 };
    image.onload = function () { entry.frames = 1; };
    image.onerror = function () { entry.failed = true; };
    image.src = Module.locateFile ? Module.locateFile(UTF8ToString(url), "") : UTF8ToString(url);
    const id = videos.next++;
    videos[id] = entry;
    return id;
});

EM_JS(void, ReleaseVideoElement, (int id), {
    const entry = Module.videos && Module.videos[id];
    if (!entry) return;
    if (entry.still) {
        entry.video.removeAttribute("src");
        delete Module.videos[id];
        return;
    }
    entry.video.pause();
    entry.video.removeAttribute("src");
    entry.video.load();  // lets the browser drop the decoder and its frames at once
    delete Module.videos[id];
});

EM_JS(double, VideoElementNumber, (int id, int what), {
    const entry = Module.videos && Module.videos[id];
    if (!entry) return -1;
    const video = entry.video;
    switch (what) {
        case 0: return entry.still ? video.naturalWidth : video.videoWidth;
        case 1: return entry.still ? video.naturalHeight : video.videoHeight;
        case 2: return isFinite(video.duration) ? video.duration : 0;
        case 3: return video.readyState >= 2 ? video.currentTime : -1;
        case 4: return video.ended ? 1 : 0;
        case 5: return entry.failed ? 1 : 0;
    }
    return -1;
});

EM_JS(void, PlayVideoElement, (int id, double from), {
    const entry = Module.videos && Module.videos[id];
    if (!entry) return;
    if (from >= 0 && Math.abs(entry.video.currentTime - from) > 0.001) entry.video.currentTime = from;
    if (entry.video.paused && (from >= 0 || !entry.video.ended)) {
        const started = entry.video.play();
        if (started && started.catch) started.catch(function (e) { if (e.name !== "AbortError") entry.failed = true; });
    }
});

EM_JS(void, PauseVideoElement, (int id), {
    const entry = Module.videos && Module.videos[id];
    if (entry) entry.video.pause();
});

// Puts the element's picture into the texture bound now; false when there is no new one since the last call.
EM_JS(int, UploadVideoElement, (int id), {
    const entry = Module.videos && Module.videos[id];
    if (!entry || (!entry.still && entry.video.readyState < 2) || entry.frames === entry.uploaded) return 0;
    entry.uploaded = entry.frames;
    GLctx.texImage2D(GLctx.TEXTURE_2D, 0, GLctx.RGBA, GLctx.RGBA, GLctx.UNSIGNED_BYTE, entry.video);
    return 1;
});
// clang-format on

}  // namespace

namespace {

// The element of each playback (the header's decoder stays empty in this build), and the still of each that
// cannot play its clip; none in either when it has no clip.
std::unordered_map<const void*, int> elements;
std::unordered_map<const void*, int> stills;

void Release(std::unordered_map<const void*, int>& of, const void* playback) {
    if (auto it = of.find(playback); it != of.end()) {
        ReleaseVideoElement(it->second);
        of.erase(it);
    }
}

void Release(const void* playback) {
    Release(elements, playback);
    Release(stills, playback);
}

// The site's file for the clip at `clip`'s path with another extension: the site serves each clip beside the
// page as H.264 (.mp4) and its still (.jpg), at the path it has in the module's file system (the scenes name
// the desktop's VP9 file).
std::string SiteFile(const engine::VideoClip& clip, const char* extension) {
    return "." + std::filesystem::path(clip.File()).replace_extension(extension).generic_string();
}

void ShowStill(const void* playback, const engine::VideoClip& clip) {
    stills[playback] = CreateStillImage(SiteFile(clip, ".jpg").c_str());
}

}  // namespace

SdlVideo::~SdlVideo() {
    for (auto& p : _playbacks) {
        Release(p.get());
        if (p->texture) SDL_DestroyTexture(p->texture);
    }
}

SdlVideo::Playback& SdlVideo::Find(engine::VideoPlayer& player) {
    for (auto& p : _playbacks) {
        if (p->player.Get() != &player) continue;
        if (p->clip != player.Clip()) Open(*p);
        return *p;
    }
    auto playback = std::make_unique<Playback>();
    playback->player = &player;
    Open(*playback);
    _playbacks.push_back(std::move(playback));
    return *_playbacks.back();
}

void SdlVideo::Open(Playback& p) {
    Release(&p);
    p.clip = p.player->Clip();
    p.ended = p.finished = false;
    p.position = p.reported = p.player->Time();
    if (!p.clip) return;
    if (const int element = CreateVideoElement(SiteFile(*p.clip, ".mp4").c_str())) {
        elements[&p] = element;
    } else {
        engine::Log::Info(p.clip->Path() +
                          ": this browser cannot play H.264 video; its still shows, following frame time");
        ShowStill(&p, *p.clip);
    }
}

void SdlVideo::Seek(Playback& p, double seconds) {
    p.ended = p.finished = false;
    p.position = p.reported = std::max(0.0, seconds);
    if (auto it = elements.find(&p); it != elements.end()) PlayVideoElement(it->second, p.position);
}

void SdlVideo::Show(Playback& p) {
    const int element = elements.count(&p) ? elements[&p] : stills.count(&p) ? stills[&p] : 0;
    const int width = static_cast<int>(VideoElementNumber(element, 0));
    const int height = static_cast<int>(VideoElementNumber(element, 1));
    if (width <= 0 || height <= 0) return;
    int textureWidth = 0, textureHeight = 0;
    if (p.texture) SDL_QueryTexture(p.texture, nullptr, nullptr, &textureWidth, &textureHeight);
    if (!p.texture || textureWidth != width || textureHeight != height) {
        if (p.texture) SDL_DestroyTexture(p.texture);
        p.texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, width, height);
        if (!p.texture) {
            engine::Log::Error(p.clip->Path() + ": cannot make a texture for the video (" + SDL_GetError() + ")");
            return;
        }
    }
    if (SDL_GL_BindTexture(p.texture, nullptr, nullptr) != 0) return;
    const bool uploaded = UploadVideoElement(element) != 0;
    SDL_GL_UnbindTexture(p.texture);
    if (uploaded) ++_picturesShown;
}

void SdlVideo::DecodeDue(Playback& p) { Show(p); }

double SdlVideo::SecondsToNextPicture(const engine::VideoPlayer&) const { return 0; }

void SdlVideo::Advance(engine::VideoPlayer& player, double deltaTime) {
    Playback& p = Find(player);
    if (p.finished) {  // played again after its end: a new element from the start
        player.SetTime(0);
        Open(p);
    }
    auto it = elements.find(&p);
    if (it != elements.end() && VideoElementNumber(it->second, 5) > 0) {
        // Its pictures so far stay; one that failed before any shows its still instead.
        const bool shown = p.texture != nullptr;
        engine::Log::Info(p.clip->Path() + ": the browser cannot play the clip; it follows frame time" +
                          (shown ? "" : ", its still showing"));
        Release(&p);
        if (!shown) ShowStill(&p, *p.clip);
        it = elements.end();
    }
    if (it == elements.end()) {
        if (stills.count(&p)) Show(p);
        player.SetTime(player.Time() + deltaTime);
        p.reported = player.Time();
        return;
    }
    const int element = it->second;
    // A player stopped (time set back) or played again after its end starts over from its time.
    if (std::abs(player.Time() - p.reported) > 1e-6) Seek(p, player.Time());
    PlayVideoElement(element, -1);
    DecodeDue(p);
    const double time = VideoElementNumber(element, 3);
    if (time >= 0) p.reported = time;
    if (VideoElementNumber(element, 4) > 0) {
        if (player.IsLooping()) {
            Seek(p, 0);
        } else {
            player.SetTime(p.reported);
            player.Finish();
            p.finished = true;
            Release(&p);  // the texture keeps the last picture; the browser lets go of the decoder's frames
            return;
        }
    }
    player.SetTime(p.reported);
}

SdlVideo::Playback* SdlVideo::Of(const engine::VideoPlayer* player) const {
    for (auto& p : _playbacks)
        if (p->player.Get() == player) return p.get();
    return nullptr;
}

SDL_Texture* SdlVideo::Texture(const engine::VideoPlayer* player) {
    Playback* p = Of(player);
    return p ? p->texture : nullptr;
}

bool SdlVideo::PictureSize(const engine::VideoPlayer* player, int& width, int& height) {
    const Playback* p = Of(player);
    return p && p->texture && SDL_QueryTexture(p->texture, nullptr, nullptr, &width, &height) == 0;
}

// The page's pictures go from the element to a texture on the GPU only.
bool SdlVideo::ConvertInto(const engine::VideoPlayer*, void*, int, std::uint8_t) { return false; }

void SdlVideo::Prune() {
    std::erase_if(_playbacks, [](const std::unique_ptr<Playback>& p) {
        if (p->player) return false;
        Release(p.get());
        if (p->texture) SDL_DestroyTexture(p->texture);
        return true;
    });
}

}  // namespace platform
