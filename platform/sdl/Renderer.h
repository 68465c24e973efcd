// Draws the engine's draw list with an SDL renderer: the canvas scaled to fit the drawable area's safe part
// and centred, what covers the whole canvas drawn over the whole area (no black bars), sprites loaded on first use,
// texts through the text renderer, videos from the video device, and the turn about the vertical axis as a narrowed
// (and, past edge-on, mirrored) width.
#pragma once

#include <cstdint>
#include <optional>
#include <unordered_set>
#include <vector>

#include "engine/Math.h"
#include "engine/ui/Draw.h"
#include "platform/sdl/CanvasView.h"
#include "platform/sdl/SpriteTextures.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace platform {

class SdlVideo;
class TextRenderer;

class Renderer {
public:
    Renderer(SDL_Renderer* renderer, TextRenderer& text, SdlVideo& video);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The canvas is fitted into the drawable area less these insets; what covers the whole canvas (the
    // background, a fade) covers the whole drawable area.
    void SetSafeArea(SafeArea insets) { _safeArea = insets; }
    // The drawable area's size less the safe-area insets, in pixels: the shape the engine fits its canvas to.
    engine::Vec2 SafeSize() const;
    // The view for the renderer's output size now: the canvas as large as fits the safe area, centred in it.
    CanvasView View(engine::Vec2 canvasSize) const;
    // Clears to black and draws `items` bottom to top into the back buffer (from the topmost that covers the
    // whole area opaque, without the clear); the caller presents it.
    void Draw(const std::vector<engine::DrawItem>& items, engine::Vec2 canvasSize);
    // Whether Draw would draw what the last Draw drew: the same items in the same view, and no new picture
    // since of a video that shows (one under an opaque item covering the window changes nothing).
    bool Drawn(const std::vector<engine::DrawItem>& items, engine::Vec2 canvasSize) const;
    // Frees the textures of every sprite not in `used` (after a scene load: what the new scene refers to).
    void KeepOnly(const std::unordered_set<const engine::Sprite*>& used) { _sprites.KeepOnly(used); }

private:
    void DrawImage(const engine::DrawItem& item, const CanvasView& view);
    void DrawText(const engine::DrawItem& item, const CanvasView& view);
    void DrawVideo(const engine::DrawItem& item, const CanvasView& view);
    // Whether `item` paints every pixel of the drawable area opaque, so that nothing under it shows.
    bool Hides(const engine::DrawItem& item, const CanvasView& view) const;
    using Items = std::vector<engine::DrawItem>::const_iterator;
    // The first of the items that shows: the topmost that hides what is under it, else `begin`.
    Items FirstShown(Items begin, Items end, const CanvasView& view) const;
    // The video pictures shown so far when a video is among the items, else 0.
    std::uint64_t PicturesOnShow(Items first, Items end) const;
    // Draws the items from the first that shows, over black unless that one hides all under it.
    void DrawRange(Items begin, Items end, const CanvasView& view);
    void DrawOne(const engine::DrawItem& item, const CanvasView& view);
    void Clear();
    // The fast paths for a fade and for the splash's video (FadeDrawing.cpp).
    // Draws `items`, whose last is a fade, as what is under it blended over black; false when the last is no
    // fade or it cannot.
    bool DrawFaded(const std::vector<engine::DrawItem>& items, const CanvasView& view);
    // Draws a video picture that fills the window pixel for pixel with nothing over it but perhaps a fade
    // straight into the window's pixels; false when the items are not so.
    bool DrawStraight(const std::vector<engine::DrawItem>& items, const CanvasView& view);
    // The window's own 32-bit XRGB surface of the view's size, which the software renderer draws into, with
    // what was queued drawn; null when drawing goes elsewhere or the surface is laid out otherwise.
    SDL_Surface* WindowPixels(const CanvasView& view);
    void DropUnderFade();

    SDL_Renderer* _renderer;
    bool _drawsIntoWindow = false;  // SDL's software renderer drawing into the window's own surface
    TextRenderer& _text;
    SdlVideo& _video;
    SpriteTextures _sprites;
    SafeArea _safeArea;
    // What the last Draw drew.
    struct Last {
        std::vector<engine::DrawItem> items;
        CanvasView view;
        std::uint64_t videoPictures = 0;  // PicturesOnShow then
        friend bool operator==(const Last& a, const Last& b) = default;
    };
    std::optional<Last> _last;
    // What is under a fade over several items, drawn once while it stays the same.
    SDL_Texture* _underFade = nullptr;
    std::optional<Last> _underFadeDrawn;
};

}  // namespace platform
