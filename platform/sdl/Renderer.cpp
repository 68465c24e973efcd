// Drawing the draw list: the canvas view, images, texts and video frames.
#include "platform/sdl/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/Assets.h"
#include "engine/Log.h"
#include "platform/sdl/SdlVideo.h"
#include "platform/sdl/TextRenderer.h"

namespace platform {

namespace {

constexpr float kEdgeOn = 1e-3f;  // |widthScale| below this: the item stands edge-on and is not drawn

Uint8 Byte(float unit) { return static_cast<Uint8>(std::lround(engine::Clamp01(unit) * 255)); }

SDL_FRect ToPixels(const engine::Rect& r, const CanvasView& view) {
    return {view.offsetX + r.x * view.scale, view.offsetY + r.y * view.scale, r.width * view.scale,
            r.height * view.scale};
}

// The largest rectangle of the content's proportions inside `box`, centred.
engine::Rect Fit(const engine::Rect& box, float contentWidth, float contentHeight) {
    if (contentWidth <= 0 || contentHeight <= 0 || box.width <= 0 || box.height <= 0) return box;
    float scale = std::min(box.width / contentWidth, box.height / contentHeight);
    float w = contentWidth * scale, h = contentHeight * scale;
    return {box.x + (box.width - w) / 2, box.y + (box.height - h) / 2, w, h};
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
            std::memcpy(&pixel, row + x * surface->format->BytesPerPixel, surface->format->BytesPerPixel);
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

}  // namespace

Renderer::~Renderer() {
    for (auto& [sprite, texture] : _sprites)
        if (texture) SDL_DestroyTexture(texture);
}

CanvasView Renderer::View(engine::Vec2 canvasSize) const {
    CanvasView view;
    SDL_GetRendererOutputSize(_renderer, &view.width, &view.height);
    const auto width = static_cast<float>(view.width), height = static_cast<float>(view.height);
    view.scale = std::min(width / canvasSize.x, height / canvasSize.y);
    if (view.scale <= 0) view.scale = 1;
    view.offsetX = (width - canvasSize.x * view.scale) / 2;
    view.offsetY = (height - canvasSize.y * view.scale) / 2;
    return view;
}

void Renderer::Draw(const std::vector<engine::DrawItem>& items, engine::Vec2 canvasSize) {
    const CanvasView view = View(canvasSize);
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
    SDL_RenderClear(_renderer);
    const SDL_Rect canvas{static_cast<int>(std::lround(view.offsetX)), static_cast<int>(std::lround(view.offsetY)),
                          static_cast<int>(std::lround(canvasSize.x * view.scale)),
                          static_cast<int>(std::lround(canvasSize.y * view.scale))};
    SDL_RenderSetClipRect(_renderer, &canvas);  // the letterbox bars stay black
    for (const engine::DrawItem& item : items) {
        if (std::abs(item.widthScale) < kEdgeOn || item.color.a <= 0) continue;
        switch (item.kind) {
            case engine::DrawItem::Kind::Image: DrawImage(item, view); break;
            case engine::DrawItem::Kind::Text: DrawText(item, view); break;
            case engine::DrawItem::Kind::Video: DrawVideo(item, view); break;
        }
    }
    SDL_RenderSetClipRect(_renderer, nullptr);
    _text.EndFrame();
}

SDL_Texture* Renderer::SpriteTexture(const engine::Sprite* sprite) {
    if (auto it = _sprites.find(sprite); it != _sprites.end()) return it->second;
    SDL_Texture* texture = nullptr;
    bool opaque = false;
    if (SDL_Surface* surface = IMG_Load(sprite->File().c_str())) {
        opaque = Opaque(surface);
        texture = SDL_CreateTextureFromSurface(_renderer, surface);
        SDL_FreeSurface(surface);
    }
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        if (opaque) _opaque.insert(texture);
    } else {
        engine::Log::Error(sprite->Path() + ": cannot load the sprite (" + IMG_GetError() + ")");
    }
    _sprites.emplace(sprite, texture);
    return texture;
}

void Renderer::DrawImage(const engine::DrawItem& item, const CanvasView& view) {
    SDL_Texture* texture = item.sprite ? SpriteTexture(item.sprite) : nullptr;
    const float centreX = view.offsetX + item.rect.Center().x * view.scale;
    if (!texture) {
        if (item.sprite) return;  // a sprite that failed to load is left out rather than drawn as a block
        SDL_FRect r = Turn(ToPixels(item.rect, view), centreX, item.widthScale);
        SDL_SetRenderDrawBlendMode(_renderer, item.color.a < 1 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(_renderer, Byte(item.color.r), Byte(item.color.g), Byte(item.color.b), Byte(item.color.a));
        SDL_RenderFillRectF(_renderer, &r);
        return;
    }
    engine::Rect box = item.rect;
    if (item.preserveAspect) box = Fit(box, static_cast<float>(item.sprite->Width()), static_cast<float>(item.sprite->Height()));
    SDL_FRect r = Turn(ToPixels(box, view), centreX, item.widthScale);
    Tint(texture, item.color);
    // An opaque picture drawn opaque needs no blending (the software renderer copies it far faster).
    const bool blend = item.color.a < 1 || !_opaque.contains(texture);
    SDL_SetTextureBlendMode(texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_RenderCopyExF(_renderer, texture, nullptr, &r, 0, nullptr, Flip(item.widthScale));
}

void Renderer::DrawText(const engine::DrawItem& item, const CanvasView& view) {
    if (item.text.empty()) return;
    const SDL_FRect box = ToPixels(item.rect, view);
    const int boxWidth = static_cast<int>(std::floor(box.w + 0.5f)), boxHeight = static_cast<int>(std::floor(box.h + 0.5f));
    const int pixelSize = static_cast<int>(std::lround(item.fontSize * view.scale));
    const TextRenderer::Block& block = _text.Get(item.text, pixelSize, item.bold, item.align, boxWidth, boxHeight, item.fit);
    if (!block.texture) return;
    const auto blockW = static_cast<float>(block.width), blockH = static_cast<float>(block.height);
    float x = box.x + (box.w - blockW) / 2, y = box.y + (box.h - blockH) / 2;
    using engine::TextAlign;
    switch (item.align) {
        case TextAlign::TopLeft: case TextAlign::Left: case TextAlign::BottomLeft: x = box.x; break;
        case TextAlign::TopRight: case TextAlign::Right: case TextAlign::BottomRight: x = box.x + box.w - blockW; break;
        default: break;
    }
    switch (item.align) {
        case TextAlign::TopLeft: case TextAlign::Top: case TextAlign::TopRight: y = box.y; break;
        case TextAlign::BottomLeft: case TextAlign::Bottom: case TextAlign::BottomRight: y = box.y + box.h - blockH; break;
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
    engine::Rect box = Fit(item.rect, static_cast<float>(width), static_cast<float>(height));
    SDL_FRect r = Turn(ToPixels(box, view), view.offsetX + item.rect.Center().x * view.scale, item.widthScale);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    Tint(texture, item.color);
    SDL_RenderCopyExF(_renderer, texture, nullptr, &r, 0, nullptr, Flip(item.widthScale));
}

}  // namespace platform
