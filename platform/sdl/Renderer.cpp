// Drawing the draw list: the canvas view, what of it shows, images, texts and video frames.
#include "platform/sdl/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/Assets.h"
#include "platform/sdl/ColorBytes.h"
#include "platform/sdl/SdlVideo.h"
#include "platform/sdl/TextRenderer.h"

namespace platform {

namespace {

// Draws a list of items from back to front, mapping canvas units to window pixels through the view
// that View works out. Draw notes what it is about to show in _last, which lets Drawn tell whether
// another frame would look the same. It then tries DrawStraight, then DrawFaded, and falls back to
// DrawRange, which passes items one by one to DrawOne. FirstShown and Hides settle where drawing
// can start, and the same test feeds the comparison in Drawn.
SDL_RendererFlip Flip(float widthScale) { return widthScale < 0 ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE; }

// SDL keeps these on the texture until they are set again, so they are set before each copy;
// otherwise a texture drawn twice would carry over the last item's colour.
void Tint(SDL_Texture* texture, const engine::Color& color) {
    SDL_SetTextureColorMod(texture, Byte(color.r), Byte(color.g), Byte(color.b));
    SDL_SetTextureAlphaMod(texture, Byte(color.a));
}

}  // namespace

Renderer::Renderer(SDL_Renderer* renderer, TextRenderer& text, SdlVideo& video)
    : _renderer(renderer), _text(text), _video(video), _sprites(renderer) {
    SDL_RendererInfo info{};
    // The fast paths write to the window's surface, so they need the software renderer and a
    // window behind it; one that draws into a bare surface has none.
    _drawsIntoWindow = SDL_GetRendererInfo(renderer, &info) == 0 && info.name &&
                       std::strcmp(info.name, "software") == 0 && SDL_RenderGetWindow(renderer);
}

// The texture belongs to _renderer, so this must run before SDL_DestroyRenderer, which frees the
// renderer's textures itself.
Renderer::~Renderer() { DropUnderFade(); }

engine::Vec2 Renderer::SafeSize() const {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(_renderer, &width, &height);
    // At least one pixel each way, so that margins wider than the output cannot make the scale
    // zero or negative.
    return {std::max(1.0f, static_cast<float>(width) - _safeArea.left - _safeArea.right),
            std::max(1.0f, static_cast<float>(height) - _safeArea.top - _safeArea.bottom)};
}

CanvasView Renderer::View(engine::Vec2 canvasSize) const {
    CanvasView view;
    SDL_GetRendererOutputSize(_renderer, &view.width, &view.height);
    view.canvas = canvasSize;
    const engine::Vec2 area = SafeSize();
    // The smaller ratio shows the whole canvas. A 1080x1920 canvas in a 1920x1080 area without
    // margins gets min(1.78, 0.5625) = 0.5625, so it is 607.5 pixels wide and offsetX is (1920 -
    // 607.5) / 2 = 656.25.
    view.scale = std::min(area.x / canvasSize.x, area.y / canvasSize.y);
    if (view.scale <= 0) view.scale = 1;
    view.offsetX = _safeArea.left + (area.x - canvasSize.x * view.scale) / 2;
    view.offsetY = _safeArea.top + (area.y - canvasSize.y * view.scale) / 2;
    return view;
}

bool Renderer::Drawn(const std::vector<engine::DrawItem>& items, engine::Vec2 canvasSize) const {
    // Before the first Draw there is nothing to compare with, so the answer is false.
    if (!_last || _last->items != items) return false;
    const CanvasView view = View(canvasSize);
    // Equal items are not enough: a resized window changes the view, and a playing clip changes
    // its picture while its item stays the same.
    return _last->view == view &&
           _last->videoPictures == PicturesOnShow(FirstShown(items.begin(), items.end(), view), items.end());
}

Renderer::Items Renderer::FirstShown(Items begin, Items end, const CanvasView& view) const {
    // Searched from the top item down, so the topmost one that hides the rest wins. `begin` comes
    // back both when the first item hides and when none does, so callers that care test Hides
    // again; an empty range gives `end`.
    for (Items it = end; it != begin;)
        if (Hides(*--it, view)) return it;
    return begin;
}

std::uint64_t Renderer::PicturesOnShow(Items first, Items end) const {
    const bool video = std::any_of(
        first, end, [](const engine::DrawItem& item) { return item.kind == engine::DrawItem::Kind::Video; });
    // Zero without a video in the range, so a clip that plays on underneath an opaque item does
    // not make the frame count as changed.
    return video ? _video.PicturesShown() : 0;
}

bool Renderer::Hides(const engine::DrawItem& item, const CanvasView& view) const {
    // An item in mid-turn leaves part of its rectangle bare, and a see-through one lets what is
    // below show.
    if (item.widthScale != 1 || !Solid(item.color)) return false;
    switch (item.kind) {
        case engine::DrawItem::Kind::Image: {
            if (item.sprite) {
                const SpriteTextures::Entry* entry = _sprites.Find(item.sprite);
                // A sprite kept in proportion may leave bands, and one without a texture known to
                // be opaque counts as see-through: the items below are then drawn needlessly
                // rather than missed. An image without a sprite is a plain box, so its colour and
                // rectangle decide alone.
                if (item.preserveAspect || !entry || !entry->texture || !entry->opaque) return false;
            }
            return CoversView(ToPixels(item.rect, view), view);
        }
        case engine::DrawItem::Kind::Video: {
            int width = 0, height = 0;
            // Measured with CanvasPixels, as DrawVideo places it. A clip without a picture draws
            // nothing and so hides nothing.
            return _video.PictureSize(item.video, width, height) && CoversView(CanvasPixels(item.rect, view), view);
        }
        case engine::DrawItem::Kind::Text: return false;
    }
    return false;
}

void Renderer::Draw(const std::vector<engine::DrawItem>& items, engine::Vec2 canvasSize) {
    const CanvasView view = View(canvasSize);
    _last = Last{items, view, PicturesOnShow(FirstShown(items.begin(), items.end(), view), items.end())};
    // DrawStraight goes first because it also handles a fade over a clip. The texture kept under a
    // fade is dropped as soon as a frame does without it.
    if (DrawStraight(items, view)) {
        DropUnderFade();
    } else if (!DrawFaded(items, view)) {
        DropUnderFade();
        DrawRange(items.begin(), items.end(), view);
    }
    _text.EndFrame();
}

void Renderer::DrawRange(Items begin, Items end, const CanvasView& view) {
    // Nothing under an item that paints the whole area opaque can show: drawing starts there, without a clear
    // (the software renderer would fill the window twice more for the splash's backdrop and the clear).
    const Items first = FirstShown(begin, end, view);
    // The test for `end` comes first, as an empty range has no item to look at; it leaves a black
    // screen.
    if (first == end || !Hides(*first, view)) Clear();
    for (Items it = first; it != end; ++it) DrawOne(*it, view);
}

void Renderer::DrawOne(const engine::DrawItem& item, const CanvasView& view) {
    // The sign is ignored here, since a negative scale means a mirrored item, not a hidden one.
    if (std::abs(item.widthScale) < kEdgeOn || Invisible(item.color)) return;
    switch (item.kind) {
        case engine::DrawItem::Kind::Image: DrawImage(item, view); break;
        case engine::DrawItem::Kind::Text: DrawText(item, view); break;
        case engine::DrawItem::Kind::Video: DrawVideo(item, view); break;
    }
}

// Blackens the whole current target, which is DrawFaded's texture while that is being filled.
void Renderer::Clear() {
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
    SDL_RenderClear(_renderer);
}

void Renderer::DrawImage(const engine::DrawItem& item, const CanvasView& view) {
    const float centreX = view.offsetX + item.rect.Center().x * view.scale;
    engine::Rect box = item.rect;
    if (item.sprite && item.preserveAspect)
        box = Fit(box, static_cast<float>(item.sprite->Width()), static_cast<float>(item.sprite->Height()));
    const SDL_FRect pixels = ToPixels(box, view);
    const SpriteTextures::Entry* sprite = item.sprite ? &_sprites.Get(item.sprite, pixels.w, pixels.h) : nullptr;
    SDL_Texture* texture = sprite ? sprite->texture : nullptr;
    if (!texture) {
        // No sprite, or one that cannot be decoded: a plain box of the image's colour (grey for a picture).
        engine::Color color = item.color;
        if (item.sprite) color = {color.r * 0.6f, color.g * 0.6f, color.b * 0.6f, color.a};
        // Uses the item's full rectangle, not the box fitted to the sprite's proportions.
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
    // Worked out from the box before the turn, so the cut does not change as the item narrows.
    // Other pictures pass no source and are stretched whole into their box.
    const SDL_Rect source = CoverSource(pixels, sprite->width, sprite->height);
    SDL_RenderCopyExF(_renderer, texture, wholeWindow ? &source : nullptr, &r, 0, nullptr, Flip(item.widthScale));
}

void Renderer::DrawText(const engine::DrawItem& item, const CanvasView& view) {
    if (item.text.empty()) return;
    const SDL_FRect box = ToPixels(item.rect, view);
    const int boxWidth = static_cast<int>(std::floor(box.w + 0.5f)),
              boxHeight = static_cast<int>(std::floor(box.h + 0.5f));
    // Text is rendered at its final size in pixels, so unturned text is copied without scaling:
    // size 40 at scale 0.5625 is 22.5, rounded to 23.
    const int pixelSize = static_cast<int>(std::lround(item.fontSize * view.scale));
    const TextRenderer::Block& block =
        _text.Get(item.text, pixelSize, item.bold, item.align, boxWidth, boxHeight, item.fit);
    if (!block.texture) return;
    const auto blockW = static_cast<float>(block.width), blockH = static_cast<float>(block.height);
    // Centred unless a switch below moves it; each switch handles one axis, so Left stays centred
    // vertically. A 120-wide block in a 200-wide box at x 10 lands at 50, or at 90 when aligned
    // right.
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
    // Turned about the middle of the box, not of the block, so text aligned to a side moves with
    // the box around it.
    if (item.widthScale != 1) r = Turn(r, box.x + box.w / 2, item.widthScale);
    Tint(block.texture, item.color);
    SDL_RenderCopyExF(_renderer, block.texture, nullptr, &r, 0, nullptr, Flip(item.widthScale));
}

void Renderer::DrawVideo(const engine::DrawItem& item, const CanvasView& view) {
    SDL_Texture* texture = _video.Texture(item.video);
    // Without a texture nothing is painted, and what lies below stays visible.
    if (!texture) return;
    int width = 0, height = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
    // A clip covers its rectangle within the canvas, as a splash should: a 9:16 clip on a taller phone loses a
    // little of its sides instead of showing bands above and below, and a wide window shows it whole, centred.
    const SDL_FRect dest = CanvasPixels(item.rect, view);
    // Cut to the unturned rectangle, so a turning clip squeezes the same part of its picture.
    const SDL_Rect source = CoverSource(dest, width, height);
    SDL_FRect r = Turn(dest, view.offsetX + item.rect.Center().x * view.scale, item.widthScale);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    Tint(texture, item.color);
    // Video frames are opaque: blended only while faded.
    SDL_SetTextureBlendMode(texture, Solid(item.color) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderCopyExF(_renderer, texture, &source, &r, 0, nullptr, Flip(item.widthScale));
}

}  // namespace platform
