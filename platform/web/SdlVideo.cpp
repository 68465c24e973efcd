// The web build's video device: each playing clip is a muted <video> element of the page, which the browser
// decodes off the wasm heap; each new picture goes straight into the player's GL texture (texImage2D). The
// player's time is the element's playback time. Without H.264, or when the clip fails, the time follows
// frame time, as it does headless, so the scenes that watch it still move on.
#include "platform/sdl/SdlVideo.h"

#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <cmath>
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

EM_JS(void, ReleaseVideoElement, (int id), {
    const entry = Module.videos && Module.videos[id];
    if (!entry) return;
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
        case 0: return video.videoWidth;
        case 1: return video.videoHeight;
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
    if (!entry || entry.video.readyState < 2 || entry.frames === entry.uploaded) return 0;
    entry.uploaded = entry.frames;
    GLctx.texImage2D(GLctx.TEXTURE_2D, 0, GLctx.RGBA, GLctx.RGBA, GLctx.UNSIGNED_BYTE, entry.video);
    return 1;
});
// clang-format on

}  // namespace

namespace {

// The element of each playback (the header's decoder stays empty in this build); 0 for none.
std::unordered_map<const void*, int> elements;

void Release(const void* playback) {
    if (auto it = elements.find(playback); it != elements.end()) {
        ReleaseVideoElement(it->second);
        elements.erase(it);
    }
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
    // The site serves each clip beside the page as H.264, at the path it has in the module's file system with
    // the extension .mp4 (the scenes name the desktop's VP9 file).
    const std::string url = "." + std::filesystem::path(p.clip->File()).replace_extension(".mp4").generic_string();
    if (const int element = CreateVideoElement(url.c_str())) {
        elements[&p] = element;
    } else {
        engine::Log::Info(p.clip->Path() + ": this browser cannot play H.264 video; the clip follows frame time");
    }
}

void SdlVideo::Seek(Playback& p, double seconds) {
    p.ended = p.finished = false;
    p.position = p.reported = std::max(0.0, seconds);
    if (auto it = elements.find(&p); it != elements.end()) PlayVideoElement(it->second, p.position);
}

void SdlVideo::Show(Playback& p) {
    const int element = elements.count(&p) ? elements[&p] : 0;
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
    UploadVideoElement(element);
    SDL_GL_UnbindTexture(p.texture);
    ++_picturesShown;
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
        engine::Log::Info(p.clip->Path() + ": the browser cannot play the clip; it follows frame time");
        Release(&p);
        it = elements.end();
    }
    if (it == elements.end()) {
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
