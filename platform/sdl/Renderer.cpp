// Drawing the draw list: the canvas view, images, texts and video frames.
#include "platform/sdl/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <vector>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "engine/Assets.h"
#include "engine/Log.h"
#include "platform/sdl/Png.h"
#include "platform/sdl/SdlVideo.h"
#include "platform/sdl/Surface.h"
#include "platform/sdl/TextRenderer.h"

namespace platform {

namespace {

constexpr float kEdgeOn = 1e-3f;  // |widthScale| below this: the item stands edge-on and is not drawn

Uint8 Byte(float unit) { return static_cast<Uint8>(std::lround(engine::Clamp01(unit) * 255)); }

// Drawn fully opaque: what a fade ends at, a hair under 1, is as opaque as 1.
bool Solid(const engine::Color& color) { return Byte(color.a) == 255; }
bool Invisible(const engine::Color& color) { return Byte(color.a) == 0; }

// Where `r` lies in the window, in pixels.
SDL_FRect CanvasPixels(const engine::Rect& r, const CanvasView& view) {
    return {view.offsetX + r.x * view.scale, view.offsetY + r.y * view.scale, r.width * view.scale,
            r.height * view.scale};
}

SDL_FRect ToPixels(const engine::Rect& r, const CanvasView& view) {
    // What covers the whole canvas covers the whole drawable area: the insets and the sides of a wide window.
    if (r.x <= 0 && r.y <= 0 && r.x + r.width >= view.canvas.x && r.y + r.height >= view.canvas.y)
        return {0, 0, static_cast<float>(view.width), static_cast<float>(view.height)};
    return CanvasPixels(r, view);
}

bool CoversView(const SDL_FRect& r, const CanvasView& view) {
    return r.x <= 0 && r.y <= 0 && r.x + r.w >= static_cast<float>(view.width) &&
           r.y + r.h >= static_cast<float>(view.height);
}

// The largest rectangle of the content's proportions inside `box`, centred.
engine::Rect Fit(const engine::Rect& box, float contentWidth, float contentHeight) {
    if (contentWidth <= 0 || contentHeight <= 0 || box.width <= 0 || box.height <= 0) return box;
    float scale = std::min(box.width / contentWidth, box.height / contentHeight);
    float w = contentWidth * scale, h = contentHeight * scale;
    return {box.x + (box.width - w) / 2, box.y + (box.height - h) / 2, w, h};
}

// The centred part of a `width` x `height` picture with the proportions of `dest`: drawn into `dest`, the
// picture covers it, cut at the two sides that stick out.
SDL_Rect CoverSource(const SDL_FRect& dest, int width, int height) {
    if (dest.w <= 0 || dest.h <= 0 || width <= 0 || height <= 0) return {0, 0, width, height};
    const float scale = std::max(dest.w / static_cast<float>(width), dest.h / static_cast<float>(height));
    const int w = std::min(width, static_cast<int>(std::lround(dest.w / scale)));
    const int h = std::min(height, static_cast<int>(std::lround(dest.h / scale)));
    return {(width - w) / 2, (height - h) / 2, w, h};
}

// Narrows `r` about the vertical line through `centreX` by the turn's |widthScale|.
SDL_FRect Turn(SDL_FRect r, float centreX, float widthScale) {
    float s = std::abs(widthScale);
    return {centreX + (r.x - centreX) * s, r.y, r.w * s, r.h};
}

// Every pixel of the picture is fully opaque (a picture without alpha is).
bool Opaque(SDL_Surface* surface) {
    if (!SDL_ISPIXELFORMAT_ALPHA(surface->format->format)) return true;
    if (SDL_MUSTLOCK(surface)) return false;
    for (int y = 0; y < surface->h; ++y) {
        const Uint8* row = static_cast<const Uint8*>(surface->pixels) + static_cast<std::size_t>(y) * surface->pitch;
        for (int x = 0; x < surface->w; ++x) {
            Uint32 pixel = 0;
            std::memcpy(&pixel, row + static_cast<std::ptrdiff_t>(x) * surface->format->BytesPerPixel,
                        surface->format->BytesPerPixel);
            Uint8 r, g, b, a;
            SDL_GetRGBA(pixel, surface->format, &r, &g, &b, &a);
            if (a != 255) return false;
        }
    }
    return true;
}

SDL_RendererFlip Flip(float widthScale) { return widthScale < 0 ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE; }

void Tint(SDL_Texture* texture, const engine::Color& color) {
    SDL_SetTextureColorMod(texture, Byte(color.r), Byte(color.g), Byte(color.b));
    SDL_SetTextureAlphaMod(texture, Byte(color.a));
}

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

Renderer::Renderer(SDL_Renderer* renderer, TextRenderer& text, SdlVideo& video)
    : _renderer(renderer), _text(text), _video(video) {
    SDL_RendererInfo info{};
    _drawsIntoWindow = SDL_GetRendererInfo(renderer, &info) == 0 && info.name &&
                       std::strcmp(info.name, "software") == 0 && SDL_RenderGetWindow(renderer);
}

Renderer::~Renderer() {
    DropUnderFade();
    for (auto& [sprite, entry] : _sprites)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
}

void Renderer::KeepOnly(const std::unordered_set<const engine::Sprite*>& used) {
    std::erase_if(_sprites, [&](auto& pair) {
        if (used.contains(pair.first)) return false;
        if (pair.second.texture) SDL_DestroyTexture(pair.second.texture);
        return true;
    });
}

engine::Vec2 Renderer::SafeSize() const {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(_renderer, &width, &height);
    return {std::max(1.0f, static_cast<float>(width) - _safeArea.left - _safeArea.right),
            std::max(1.0f, static_cast<float>(height) - _safeArea.top - _safeArea.bottom)};
}

CanvasView Renderer::View(engine::Vec2 canvasSize) const {
    CanvasView view;
    SDL_GetRendererOutputSize(_renderer, &view.width, &view.height);
    view.canvas = canvasSize;
    const engine::Vec2 area = SafeSize();
    view.scale = std::min(area.x / canvasSize.x, area.y / canvasSize.y);
    if (view.scale <= 0) view.scale = 1;
    view.offsetX = _safeArea.left + (area.x - canvasSize.x * view.scale) / 2;
    view.offsetY = _safeArea.top + (area.y - canvasSize.y * view.scale) / 2;
    return view;
}

bool Renderer::Drawn(const std::vector<engine::DrawItem>& items, engine::Vec2 canvasSize) const {
    if (!_last || _last->items != items) return false;
    const CanvasView view = View(canvasSize);
    return _last->view == view &&
           _last->videoPictures == PicturesOnShow(FirstShown(items.begin(), items.end(), view), items.end());
}

Renderer::Items Renderer::FirstShown(Items begin, Items end, const CanvasView& view) const {
    for (Items it = end; it != begin;)
        if (Hides(*--it, view)) return it;
    return begin;
}

std::uint64_t Renderer::PicturesOnShow(Items first, Items end) const {
    const bool video = std::any_of(
        first, end, [](const engine::DrawItem& item) { return item.kind == engine::DrawItem::Kind::Video; });
    return video ? _video.PicturesShown() : 0;
}

bool Renderer::Hides(const engine::DrawItem& item, const CanvasView& view) const {
    if (item.widthScale != 1 || !Solid(item.color)) return false;
    switch (item.kind) {
        case engine::DrawItem::Kind::Image: {
            if (item.sprite) {
                auto it = _sprites.find(item.sprite);
                if (item.preserveAspect || it == _sprites.end() || !it->second.texture || !it->second.opaque)
                    return false;
            }
            return CoversView(ToPixels(item.rect, view), view);
        }
        case engine::DrawItem::Kind::Video: {
            int width = 0, height = 0;
            return _video.PictureSize(item.video, width, height) && CoversView(CanvasPixels(item.rect, view), view);
        }
        case engine::DrawItem::Kind::Text: return false;
    }
    return false;
}

void Renderer::Draw(const std::vector<engine::DrawItem>& items, engine::Vec2 canvasSize) {
    const CanvasView view = View(canvasSize);
    _last = Last{items, view, PicturesOnShow(FirstShown(items.begin(), items.end(), view), items.end())};
    if (DrawStraight(items, view)) {
        DropUnderFade();
    } else if (items.empty() || !IsFade(items.back(), view) || !DrawFaded(items, view)) {
        DropUnderFade();
        DrawRange(items.begin(), items.end(), view);
    }
    _text.EndFrame();
}

void Renderer::DrawRange(Items begin, Items end, const CanvasView& view) {
    // Nothing under an item that paints the whole area opaque can show: drawing starts there, without a clear
    // (the software renderer would fill the window twice more for the splash's backdrop and the clear).
    const Items first = FirstShown(begin, end, view);
    if (first == end || !Hides(*first, view)) Clear();
    for (Items it = first; it != end; ++it) DrawOne(*it, view);
}

void Renderer::DrawOne(const engine::DrawItem& item, const CanvasView& view) {
    if (std::abs(item.widthScale) < kEdgeOn || Invisible(item.color)) return;
    switch (item.kind) {
        case engine::DrawItem::Kind::Image: DrawImage(item, view); break;
        case engine::DrawItem::Kind::Text: DrawText(item, view); break;
        case engine::DrawItem::Kind::Video: DrawVideo(item, view); break;
    }
}

void Renderer::Clear() {
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
    SDL_RenderClear(_renderer);
}

// A fade on top darkens what is under it: that is drawn see-through over black instead, which the software
// renderer does several times faster than it blends a rectangle over the whole window. One opaque picture
// (the splash's video) is drawn so directly; several items (the board the game scene uncovers) are drawn
// once into a texture, redrawn only when they change.
bool Renderer::DrawFaded(const std::vector<engine::DrawItem>& items, const CanvasView& view) {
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
    if (SDL_Surface* window = WindowPixels(view)) {
        // Copied as it is and darkened in place: the same pixels as the blend over black, without the clear.
        SDL_SetTextureBlendMode(_underFade, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(_renderer, _underFade, nullptr, nullptr);
        SDL_RenderFlush(_renderer);
        DarkenOverBlack(window->pixels, window->pitch, window->w, window->h, Byte(keep));
        return true;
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

namespace {

// `surface` scaled down to width x height (filtered; 32-bit pixels as they are, others as ARGB), or itself
// when it is no larger. Takes it.
SDL_Surface* ScaledDown(SDL_Surface* surface, int width, int height) {
    if (width >= surface->w && height >= surface->h) return surface;
    SDL_Surface* wide = surface->format->BytesPerPixel == 4 && !surface->format->palette
                            ? surface
                            : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (wide != surface) SDL_FreeSurface(surface);  // the decoded copy goes before the small one is made
    if (!wide) return nullptr;
    SDL_Surface* scaled = UnclearedSurface(width, height, wide->format->format);  // the stretch fills it
    if (scaled && SDL_SoftStretchLinear(wide, nullptr, scaled, nullptr) != 0) {
        SDL_FreeSurface(scaled);
        scaled = nullptr;
    }
    SDL_FreeSurface(wide);
    return scaled;
}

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

}  // namespace

const Renderer::SpriteEntry& Renderer::SpriteTexture(const engine::Sprite* sprite, float drawnWidth,
                                                     float drawnHeight) {
    // Whole pixels, with room for a little growth (a pulse, a window a few pixels larger) before a new decode.
    const int wantW = static_cast<int>(std::ceil(std::max(drawnWidth, 1.0f) * 1.25f));
    const int wantH = static_cast<int>(std::ceil(std::max(drawnHeight, 1.0f) * 1.25f));
    auto it = _sprites.find(sprite);
    if (it != _sprites.end()) {
        const SpriteEntry& entry = it->second;
        if (!entry.texture || entry.full ||
            (static_cast<float>(entry.width) >= drawnWidth && static_cast<float>(entry.height) >= drawnHeight))
            return entry;
        SDL_DestroyTexture(entry.texture);
        _sprites.erase(it);
    }
    SpriteEntry entry;
    std::string why;
    SDL_Surface* surface = DecodePng(sprite->File(), why);
    if (surface) {
        entry.opaque = Opaque(surface);
        const int sourceW = surface->w, sourceH = surface->h;
        // Keep the picture's proportions: the larger of the two scales wins.
        const double scale =
            std::min(1.0, std::max(static_cast<double>(wantW) / sourceW, static_cast<double>(wantH) / sourceH));
        const int w = std::max(1, static_cast<int>(std::lround(sourceW * scale)));
        const int h = std::max(1, static_cast<int>(std::lround(sourceH * scale)));
        surface = ScaledDown(surface, w, h);
        entry.full = w >= sourceW && h >= sourceH;
    }
    if (surface) {
        entry.texture = TextureOf(_renderer, surface);
        entry.width = surface->w;
        entry.height = surface->h;
        SDL_FreeSurface(surface);
    }
    if (entry.texture) {
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
    } else if (it == _sprites.end()) {
        engine::Log::Error(sprite->Path() + ": cannot decode the picture (" + why + "); a plain box is drawn instead");
    }
    return _sprites.insert_or_assign(sprite, entry).first->second;
}

void Renderer::DrawImage(const engine::DrawItem& item, const CanvasView& view) {
    const float centreX = view.offsetX + item.rect.Center().x * view.scale;
    engine::Rect box = item.rect;
    if (item.sprite && item.preserveAspect)
        box = Fit(box, static_cast<float>(item.sprite->Width()), static_cast<float>(item.sprite->Height()));
    const SDL_FRect pixels = ToPixels(box, view);
    const SpriteEntry* sprite = item.sprite ? &SpriteTexture(item.sprite, pixels.w, pixels.h) : nullptr;
    SDL_Texture* texture = sprite ? sprite->texture : nullptr;
    if (!texture) {
        // No sprite, or one that cannot be decoded: a plain box of the image's colour (grey for a picture).
        engine::Color color = item.color;
        if (item.sprite) color = {color.r * 0.6f, color.g * 0.6f, color.b * 0.6f, color.a};
        SDL_FRect r = Turn(ToPixels(item.rect, view), centreX, item.widthScale);
        SDL_SetRenderDrawBlendMode(_renderer, Solid(color) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(_renderer, Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a));
        SDL_RenderFillRectF(_renderer, &r);
        return;
    }
    SDL_FRect r = Turn(pixels, centreX, item.widthScale);
    Tint(texture, item.color);
    // An opaque picture drawn opaque needs no blending (the software renderer copies it far faster).
    const bool blend = !Solid(item.color) || !sprite->opaque;
    SDL_SetTextureBlendMode(texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    // A picture spread over the whole window (the background, past the canvas in a wide window) keeps its
    // proportions and covers it, cut at the sides that stick out, rather than being stretched.
    const bool wholeWindow = pixels.w == static_cast<float>(view.width) && pixels.h == static_cast<float>(view.height);
    const SDL_Rect source = CoverSource(pixels, sprite->width, sprite->height);
    SDL_RenderCopyExF(_renderer, texture, wholeWindow ? &source : nullptr, &r, 0, nullptr, Flip(item.widthScale));
}

void Renderer::DrawText(const engine::DrawItem& item, const CanvasView& view) {
    if (item.text.empty()) return;
    const SDL_FRect box = ToPixels(item.rect, view);
    const int boxWidth = static_cast<int>(std::floor(box.w + 0.5f)),
              boxHeight = static_cast<int>(std::floor(box.h + 0.5f));
    const int pixelSize = static_cast<int>(std::lround(item.fontSize * view.scale));
    const TextRenderer::Block& block =
        _text.Get(item.text, pixelSize, item.bold, item.align, boxWidth, boxHeight, item.fit);
    if (!block.texture) return;
    const auto blockW = static_cast<float>(block.width), blockH = static_cast<float>(block.height);
    float x = box.x + (box.w - blockW) / 2, y = box.y + (box.h - blockH) / 2;
    using engine::TextAlign;
    switch (item.align) {
        case TextAlign::TopLeft:
        case TextAlign::Left:
        case TextAlign::BottomLeft: x = box.x; break;
        case TextAlign::TopRight:
        case TextAlign::Right:
        case TextAlign::BottomRight: x = box.x + box.w - blockW; break;
        default: break;
    }
    switch (item.align) {
        case TextAlign::TopLeft:
        case TextAlign::Top:
        case TextAlign::TopRight: y = box.y; break;
        case TextAlign::BottomLeft:
        case TextAlign::Bottom:
        case TextAlign::BottomRight: y = box.y + box.h - blockH; break;
        default: break;
    }
    // Whole pixels keep the glyphs sharp.
    SDL_FRect r{std::round(x), std::round(y), static_cast<float>(block.width), static_cast<float>(block.height)};
    if (item.widthScale != 1) r = Turn(r, box.x + box.w / 2, item.widthScale);
    Tint(block.texture, item.color);
    SDL_RenderCopyExF(_renderer, block.texture, nullptr, &r, 0, nullptr, Flip(item.widthScale));
}

void Renderer::DrawVideo(const engine::DrawItem& item, const CanvasView& view) {
    SDL_Texture* texture = _video.Texture(item.video);
    if (!texture) return;
    int width = 0, height = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
    // A clip covers its rectangle within the canvas, as a splash should: a 9:16 clip on a taller phone loses a
    // little of its sides instead of showing bands above and below, and a wide window shows it whole, centred.
    const SDL_FRect dest = CanvasPixels(item.rect, view);
    const SDL_Rect source = CoverSource(dest, width, height);
    SDL_FRect r = Turn(dest, view.offsetX + item.rect.Center().x * view.scale, item.widthScale);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    Tint(texture, item.color);
    // Video frames are opaque: blended only while faded.
    SDL_SetTextureBlendMode(texture, Solid(item.color) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderCopyExF(_renderer, texture, &source, &r, 0, nullptr, Flip(item.widthScale));
}

}  // namespace platform
