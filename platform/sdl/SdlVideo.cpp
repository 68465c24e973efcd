// Video playback for the SDL back end: playback positions, frames coming due, pictures decoded and converted when
// drawn.
#include "platform/sdl/SdlVideo.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/sdl/YuvToRgb.h"

namespace platform {

namespace {
constexpr double kTimeEpsilon = 1e-6;  // seconds; presentation times are exact multiples of the time base
}

SdlVideo::~SdlVideo() {
    for (auto& p : _playbacks)
        if (p->texture) SDL_DestroyTexture(p->texture);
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
    engine::VideoPlayer& player = *p.player;
    p.clip = player.Clip();
    p.decoder.reset();
    p.owed = p.ended = p.finished = p.damaged = false;
    p.position = p.reported = player.Time();
    if (!p.clip) return;
    std::string error;
    bool decoderMissing = false;
    p.decoder = VideoDecoder::Open(p.clip->File(), error, decoderMissing);
    if (!p.decoder) {
        // Without libvpx the game still runs: the clip's time follows frame time.
        if (decoderMissing)
            engine::Log::Info(error + "; the video's time follows frame time");
        else
            engine::Log::Error(error);
        return;
    }
    if (p.position > 0) Seek(p, p.position);
}

void SdlVideo::Seek(Playback& p, double seconds) {
    p.owed = p.ended = p.damaged = false;
    p.reported = 0;
    p.position = std::max(0.0, seconds);
    if (!p.decoder->Rewind()) {
        engine::Log::Error(p.clip->Path() + ": " + p.decoder->LastError());
        p.ended = true;
    }
    DecodeDue(p);
}

void SdlVideo::Show(Playback& p) {
    VideoPicture picture = p.decoder->Picture();
    if (!picture.planes[0]) return;
    p.width = picture.width;
    p.height = picture.height;
    p.picture = std::move(picture);
    p.textureStale = true;
}

bool SdlVideo::Convert(const Playback& p, void* pixels, int pitch, std::uint8_t keep) {
    if (p.width == 0) return false;
    // Straight from the decoder's planes, darkened in the same pass (the pixels SDL_ConvertPixels gives).
    ConvertYuvToXrgb(p.picture, pixels, pitch, keep);
    return true;
}

double SdlVideo::End(const Playback& p) {
    // The last frame stays on show for its duration, and the clip lasts at least as long as the file says.
    return std::max(p.reported + p.decoder->FrameDuration(), p.decoder->Duration());
}

void SdlVideo::DecodeDue(Playback& p) {
    // Frames come due by the file's index; the last due is decoded when it is drawn (Decode).
    while (p.decoder->NextTime() <= p.position + kTimeEpsilon) {
        p.decoder->Take();
        p.reported = p.decoder->Time();
        p.owed = true;
        ++_picturesShown;
    }
    p.ended = p.decoder->NextTime() == std::numeric_limits<double>::infinity();
}

void SdlVideo::Decode(Playback& p) {
    if (!p.owed || !p.decoder || p.damaged) return;
    p.owed = false;
    if (p.decoder->DecodeTaken()) {
        Show(p);
    } else {
        // The last good picture stays on show, and the clip's time goes on to its end.
        engine::Log::Error(p.clip->Path() + ": " + p.decoder->LastError());
        p.damaged = true;
    }
}

void SdlVideo::Advance(engine::VideoPlayer& player, double deltaTime) {
    Playback& p = Find(player);
    if (p.finished && !p.decoder) {
        // Played again after its decoder was let go: it starts over with a new one.
        player.SetTime(0);
        Open(p);
    }
    if (!p.decoder) {
        player.SetTime(player.Time() + deltaTime);
        p.reported = player.Time();
        return;
    }
    // Frames without a call: the player was stopped or disabled. It goes on from its time, which a stop set
    // to 0; a finished clip played again starts over.
    const std::uint64_t frame = player.GetEngine().FrameCount();
    const bool resumed = p.lastFrame != 0 && frame != p.lastFrame + 1;
    p.lastFrame = frame;
    if (p.finished)
        Seek(p, 0);
    else if (std::abs(player.Time() - p.reported) > kTimeEpsilon)
        Seek(p, player.Time());
    else if (resumed)
        p.position = p.reported;
    p.finished = false;
    p.position += deltaTime;
    DecodeDue(p);
    const double end = End(p);
    if (p.ended && p.position + kTimeEpsilon >= end) {
        if (player.IsLooping()) {
            Seek(p, std::fmod(p.position - end, end));
        } else {
            player.SetTime(p.reported);
            player.Finish();
            p.finished = true;
            // The last frame stays (its planes, in the frame buffer it holds, converted when drawn); the
            // decoder, its other frames and libvpx go.
            Decode(p);
            p.decoder.reset();
            return;
        }
    }
    player.SetTime(p.reported);
}

double SdlVideo::SecondsToNextPicture(const engine::VideoPlayer& player) const {
    const Playback* p = Of(&player);
    if (!p || !p->decoder || p->finished) return 0;
    const double next = p->ended ? End(*p) : p->decoder->NextTime();
    return std::max(0.0, next - kTimeEpsilon - p->position);
}

SdlVideo::Playback* SdlVideo::Of(const engine::VideoPlayer* player) const {
    for (auto& p : _playbacks)
        if (p->player.Get() == player) return p.get();
    return nullptr;
}

SDL_Texture* SdlVideo::Texture(const engine::VideoPlayer* player) {
    Playback* p = Of(player);
    if (p) Decode(*p);
    if (!p || p->width == 0) return nullptr;
    if (!p->textureStale) return p->texture;
    int width = 0, height = 0;
    if (p->texture) SDL_QueryTexture(p->texture, nullptr, nullptr, &width, &height);
    if (!p->texture || width != p->width || height != p->height) {
        if (p->texture) SDL_DestroyTexture(p->texture);
        // Opaque 32-bit pixels, which every renderer takes as they are (the software renderer copies them to
        // the window without converting; SDL's YUV textures drew false colours on Mesa's OpenGL).
        p->texture =
            SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, p->width, p->height);
        if (!p->texture) {
            engine::Log::Error(p->clip->Path() + ": cannot make a texture for the video (" + SDL_GetError() + ")");
            p->width = 0;
            return nullptr;
        }
    }
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(p->texture, nullptr, &pixels, &pitch) != 0) return p->texture;
    Convert(*p, pixels, pitch, 255);
    SDL_UnlockTexture(p->texture);
    p->textureStale = false;
    return p->texture;
}

bool SdlVideo::PictureSize(const engine::VideoPlayer* player, int& width, int& height) {
    Playback* p = Of(player);
    if (p) Decode(*p);
    if (!p || p->width == 0) return false;
    width = p->width;
    height = p->height;
    return true;
}

bool SdlVideo::ConvertInto(const engine::VideoPlayer* player, void* pixels, int pitch, std::uint8_t keep) {
    Playback* p = Of(player);
    if (p) Decode(*p);
    return p && Convert(*p, pixels, pitch, keep);
}

void SdlVideo::Prune() {
    std::erase_if(_playbacks, [](const std::unique_ptr<Playback>& p) {
        if (p->player) return false;
        if (p->texture) SDL_DestroyTexture(p->texture);
        return true;
    });
}

}  // namespace platform
