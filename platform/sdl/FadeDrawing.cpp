// The renderer's fast paths for a fade over the picture and for the splash's video converted straight into the
// window: what the software renderer would draw, pixel for pixel, in a fraction of its time.
#include "platform/sdl/FadeDrawing.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "platform/sdl/CanvasView.h"
#include "platform/sdl/ColorBytes.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/SdlVideo.h"

namespace platform {

namespace {

// A fade: a plain black see-through rectangle over the whole drawable area.
bool IsFade(const engine::DrawItem& item, const CanvasView& view) {
    const engine::Color& c = item.color;
    return item.kind == engine::DrawItem::Kind::Image && !item.sprite && item.widthScale == 1 && !Invisible(c) &&
           !Solid(c) && c.r <= 0 && c.g <= 0 && c.b <= 0 && CoversView(ToPixels(item.rect, view), view);
}

}  // namespace

void DarkenOverBlack(void* pixels, int pitch, int width, int height, std::uint8_t keep) {
    const int bytes = width * 4;
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = static_cast<std::uint8_t*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch;
        int i = 0;
#ifdef __SSE2__
        // Sixteen bytes at a time, widened to 16 bits for the product.
        const __m128i factor = _mm_set1_epi16(keep), zero = _mm_setzero_si128();
        for (; i + 16 <= bytes; i += 16) {
            const __m128i bytes16 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i));
            const __m128i low = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(bytes16, zero), factor), 8);
            const __m128i high = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(bytes16, zero), factor), 8);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), _mm_packus_epi16(low, high));
        }
#endif
        for (; i < bytes; ++i) row[i] = static_cast<std::uint8_t>((row[i] * keep) >> 8);
    }
}

// A fade on top darkens what is under it: that is drawn see-through over black instead, which the software
// renderer does several times faster than it blends a rectangle over the whole window. One opaque picture
// (the splash's video) is drawn so directly; several items (the board the game scene uncovers) are drawn into
// the window and darkened there where the window's pixels are at hand, else once into a texture, redrawn only
// when they change.
bool Renderer::DrawFaded(const std::vector<engine::DrawItem>& items, const CanvasView& view) {
    if (items.empty() || !IsFade(items.back(), view)) return false;
    const Items under = std::prev(items.end());
    const Items first = FirstShown(items.begin(), under, view);
    const float keep = 1 - items.back().color.a;
    if (std::next(first) == under && Hides(*first, view) &&
        (first->sprite || first->kind == engine::DrawItem::Kind::Video)) {
        DropUnderFade();
        engine::DrawItem faded = *first;
        faded.color.a = keep;
        Clear();
        DrawOne(faded, view);
        return true;
    }
    if (SDL_Surface* window = WindowPixels(view)) {
        // Drawn into the window and darkened in place: the same pixels as the blend over black, and no
        // window-sized copy held through the fade (at the game scene's start it was the highest memory mark).
        DropUnderFade();
        DrawRange(items.begin(), under, view);
        SDL_RenderFlush(_renderer);
        DarkenOverBlack(window->pixels, window->pitch, window->w, window->h, Byte(keep));
        return true;
    }
    int width = 0, height = 0;
    if (_underFade) SDL_QueryTexture(_underFade, nullptr, nullptr, &width, &height);
    if (!_underFade || width != view.width || height != view.height) {
        DropUnderFade();
        _underFade =
            SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, view.width, view.height);
        if (!_underFade) return false;
    }
    Last drawn{{items.begin(), under}, view, PicturesOnShow(first, under)};
    if (!_underFadeDrawn || *_underFadeDrawn != drawn) {
        if (SDL_SetRenderTarget(_renderer, _underFade) != 0) {
            DropUnderFade();
            return false;
        }
        DrawRange(items.begin(), under, view);
        SDL_SetRenderTarget(_renderer, nullptr);
        _underFadeDrawn = std::move(drawn);
    }
    Clear();
    SDL_SetTextureBlendMode(_underFade, SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(_underFade, Byte(keep));
    SDL_RenderCopy(_renderer, _underFade, nullptr, nullptr);
    return true;
}

// The splash while it plays and fades: its picture converted into the window's pixels is what the software
// renderer would copy there from the texture (and blend over black) pixel for pixel, without the texture, the
// copy, the clear and the blend.
bool Renderer::DrawStraight(const std::vector<engine::DrawItem>& items, const CanvasView& view) {
    if (!_drawsIntoWindow || items.empty()) return false;
    const bool faded = IsFade(items.back(), view);
    const Items end = faded ? std::prev(items.end()) : items.end();
    const Items first = FirstShown(items.begin(), end, view);
    if (first == end || !std::all_of(std::next(first), end, [](const engine::DrawItem& above) {
            return Invisible(above.color) || std::abs(above.widthScale) < kEdgeOn;
        }))
        return false;
    const engine::DrawItem& item = *first;
    const engine::Color& c = item.color;
    int width = 0, height = 0;
    if (item.kind != engine::DrawItem::Kind::Video || item.widthScale != 1 || !Solid(c) || Byte(c.r) != 255 ||
        Byte(c.g) != 255 || Byte(c.b) != 255 || !_video.PictureSize(item.video, width, height) || width != view.width ||
        height != view.height)
        return false;
    const SDL_FRect dest = CanvasPixels(item.rect, view);
    if (dest.x != 0 || dest.y != 0 || dest.w != static_cast<float>(width) || dest.h != static_cast<float>(height))
        return false;
    SDL_Surface* window = WindowPixels(view);
    return window &&
           _video.ConvertInto(item.video, window->pixels, window->pitch, faded ? Byte(1 - items.back().color.a) : 255);
}

SDL_Surface* Renderer::WindowPixels(const CanvasView& view) {
    if (!_drawsIntoWindow || SDL_GetRenderTarget(_renderer)) return nullptr;
    SDL_Surface* window = SDL_GetWindowSurface(SDL_RenderGetWindow(_renderer));
    if (!window || window->format->format != SDL_PIXELFORMAT_RGB888 || window->w != view.width ||
        window->h != view.height || SDL_MUSTLOCK(window))
        return nullptr;
    SDL_RenderFlush(_renderer);  // what was queued lands first
    return window;
}

void Renderer::DropUnderFade() {
    if (_underFade) SDL_DestroyTexture(_underFade);
    _underFade = nullptr;
    _underFadeDrawn.reset();
}

}  // namespace platform
