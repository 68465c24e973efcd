// Draws the engine's draw list with an SDL renderer: the 1080 x 1920 canvas scaled to fit the drawable area
// with letterboxing, sprites loaded on first use, texts through the text renderer, videos from the video
// device, and the turn about the vertical axis as a narrowed (and, past edge-on, mirrored) width.
#pragma once

#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/Math.h"
#include "engine/ui/Draw.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

class SdlVideo;
class TextRenderer;

// Where the canvas lands in the drawable area, in pixels.
struct CanvasView {
    float scale = 1;             // pixels per canvas unit
    float offsetX = 0, offsetY = 0;  // top-left corner of the canvas
    int width = 0, height = 0;   // the drawable area

    engine::Vec2 ToCanvas(float pixelX, float pixelY) const {
        return {(pixelX - offsetX) / scale, (pixelY - offsetY) / scale};
    }
};

class Renderer {
public:
    Renderer(SDL_Renderer* renderer, TextRenderer& text, const SdlVideo& video) : _renderer(renderer), _text(text), _video(video) {}
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The view for the renderer's output size now.
    CanvasView View(engine::Vec2 canvasSize) const;
    // Clears to black and draws `items` bottom to top into the back buffer; the caller presents it.
    void Draw(const std::vector<engine::DrawItem>& items, engine::Vec2 canvasSize);

private:
    SDL_Texture* SpriteTexture(const engine::Sprite* sprite);
    void DrawImage(const engine::DrawItem& item, const CanvasView& view);
    void DrawText(const engine::DrawItem& item, const CanvasView& view);
    void DrawVideo(const engine::DrawItem& item, const CanvasView& view);

    SDL_Renderer* _renderer;
    TextRenderer& _text;
    const SdlVideo& _video;
    std::unordered_map<const engine::Sprite*, SDL_Texture*> _sprites;  // null for a sprite that failed to load
    std::unordered_set<const SDL_Texture*> _opaque;                     // sprites without a transparent pixel
};

}  // namespace platform
