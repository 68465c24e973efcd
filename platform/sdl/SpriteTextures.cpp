// Sprites' pictures decoded at the size they are drawn and made into textures, kept until the scene no longer
// refers to them.
#include "platform/sdl/SpriteTextures.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/Log.h"
#include "platform/sdl/Png.h"
#include "platform/sdl/Surface.h"

namespace platform {

namespace {

// A texture of `surface`'s picture in a format the renderer takes as it is. A picture laid out otherwise is
// converted a band of rows at a time: a large picture never has a second whole copy beside the decoded one
// (which in the browser would stay in the module's heap for good, a heap never giving pages back).
SDL_Texture* TextureOf(SDL_Renderer* renderer, SDL_Surface* surface) {
    SDL_RendererInfo info{};
    if (SDL_MUSTLOCK(surface) || surface->format->palette || SDL_GetRendererInfo(renderer, &info) != 0)
        return SDL_CreateTextureFromSurface(renderer, surface);
    const Uint32 from = surface->format->format;
    Uint32 to = SDL_PIXELFORMAT_UNKNOWN;
    for (Uint32 i = 0; i < info.num_texture_formats && to != from; ++i) {
        const Uint32 format = info.texture_formats[i];
        if (format == from ||
            (to == SDL_PIXELFORMAT_UNKNOWN && !SDL_ISPIXELFORMAT_FOURCC(format) && SDL_BYTESPERPIXEL(format) == 4 &&
             SDL_ISPIXELFORMAT_ALPHA(format) == SDL_ISPIXELFORMAT_ALPHA(from)))
            to = format;
    }
    if (to == SDL_PIXELFORMAT_UNKNOWN) return SDL_CreateTextureFromSurface(renderer, surface);
    SDL_Texture* texture = SDL_CreateTexture(renderer, to, SDL_TEXTUREACCESS_STATIC, surface->w, surface->h);
    if (!texture) return nullptr;
    bool done = false;
    if (to == from) {
        done = SDL_UpdateTexture(texture, nullptr, surface->pixels, surface->pitch) == 0;
    } else {
        constexpr int kBandRows = 64;
        const int pitch = surface->w * 4;
        std::vector<Uint8> band(static_cast<std::size_t>(pitch) * kBandRows);
        done = true;
        for (int y = 0; done && y < surface->h; y += kBandRows) {
            const int rows = std::min(kBandRows, surface->h - y);
            const SDL_Rect part{0, y, surface->w, rows};
            const Uint8* source =
                static_cast<const Uint8*>(surface->pixels) + static_cast<std::size_t>(y) * surface->pitch;
            done = SDL_ConvertPixels(surface->w, rows, from, source, surface->pitch, to, band.data(), pitch) == 0 &&
                   SDL_UpdateTexture(texture, &part, band.data(), pitch) == 0;
        }
    }
    if (done) return texture;
    SDL_DestroyTexture(texture);
    return nullptr;
}

// Whether `renderer` is SDL's software one and takes textures of `format` as they are (any 32-bit format it
// lists, when none is named).
bool SoftwareTextureFormat(SDL_Renderer* renderer, Uint32 format = SDL_PIXELFORMAT_UNKNOWN) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE)) return false;
    for (Uint32 i = 0; i < info.num_texture_formats; ++i)
        if (format == SDL_PIXELFORMAT_UNKNOWN || info.texture_formats[i] == format) return true;
    return false;
}

}  // namespace

SpriteTextures::~SpriteTextures() {
    for (auto& [sprite, entry] : _entries)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
}

const SpriteTextures::Entry* SpriteTextures::Find(const engine::Sprite* sprite) const {
    auto it = _entries.find(sprite);
    return it == _entries.end() ? nullptr : &it->second;
}

void SpriteTextures::KeepOnly(const std::unordered_set<const engine::Sprite*>& used) {
    std::erase_if(_entries, [&](auto& pair) {
        if (used.contains(pair.first)) return false;
        if (pair.second.texture) SDL_DestroyTexture(pair.second.texture);
        return true;
    });
}

const SpriteTextures::Entry& SpriteTextures::Get(const engine::Sprite* sprite, float drawnWidth, float drawnHeight) {
    // Whole pixels, with room for a little growth (a pulse, a window a few pixels larger) before a new decode.
    const int wantW = static_cast<int>(std::ceil(std::max(drawnWidth, 1.0f) * 1.25f));
    const int wantH = static_cast<int>(std::ceil(std::max(drawnHeight, 1.0f) * 1.25f));
    // A sprite is decoded again only when it decoded before and is now drawn larger, so a failure here is its
    // first: an entry without a texture is never decoded again, and its line is written once.
    if (auto it = _entries.find(sprite); it != _entries.end()) {
        const Entry& entry = it->second;
        if (!entry.texture || entry.full ||
            (static_cast<float>(entry.width) >= drawnWidth && static_cast<float>(entry.height) >= drawnHeight))
            return entry;
        SDL_DestroyTexture(entry.texture);
        _entries.erase(it);
    }
    Entry entry;
    // A sprite that could not be loaded said so as its scene loaded: it stays a plain box with no second line.
    if (!sprite->Loaded()) return _entries.insert_or_assign(sprite, entry).first->second;
    std::string why;
    // SDL's software renderer keeps a texture's pixels in a surface of its own: the picture is decoded straight
    // into it (a streaming texture's locked pixels), so no second copy of a large one is ever made.
    SDL_Texture* streaming = nullptr;
    AllocatePicture intoTexture;
    if (SoftwareTextureFormat(_renderer))
        intoTexture = [&](int width, int height, Uint32 format) -> SDL_Surface* {
            if (!SoftwareTextureFormat(_renderer, format)) return UnclearedSurface(width, height, format);
            streaming = SDL_CreateTexture(_renderer, format, SDL_TEXTUREACCESS_STREAMING, width, height);
            void* pixels = nullptr;
            int pitch = 0;
            if (streaming && SDL_LockTexture(streaming, nullptr, &pixels, &pitch) == 0)
                return SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, pitch, format);
            if (streaming) SDL_DestroyTexture(streaming);
            streaming = nullptr;
            return nullptr;
        };
    const DecodedPicture picture = DecodePng(sprite->File(), wantW, wantH, why, intoTexture);
    entry.opaque = picture.opaque;
    entry.full = picture.full;
    if (SDL_Surface* surface = picture.surface) {
        if (streaming) {
            SDL_UnlockTexture(streaming);
            entry.texture = streaming;
        } else {
            entry.texture = TextureOf(_renderer, surface);
        }
        entry.width = surface->w;
        entry.height = surface->h;
        SDL_FreeSurface(surface);
    } else if (streaming) {
        SDL_DestroyTexture(streaming);
    }
    if (entry.texture) {
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
    } else {
        engine::Log::Error(sprite->Path() + ": cannot decode the picture (" + why + "); a plain box is drawn instead");
    }
    return _entries.insert_or_assign(sprite, entry).first->second;
}

}  // namespace platform
