// Where the canvas lands in the drawable area, and the draw items' rectangles placed there in pixels.
#pragma once

#include "engine/Math.h"

struct SDL_FRect;
struct SDL_Rect;

namespace platform {

// Pixels at the drawable area's edges that the screen's notch, rounded corners or system bars may hide.
struct SafeArea {
    float top = 0, right = 0, bottom = 0, left = 0;
};

// Where the canvas lands in the drawable area, in pixels.
struct CanvasView {
    float scale = 1;                 // pixels per canvas unit
    float offsetX = 0, offsetY = 0;  // top-left corner of the canvas
    int width = 0, height = 0;       // the drawable area
    engine::Vec2 canvas;             // the canvas size in canvas units

    engine::Vec2 ToCanvas(float pixelX, float pixelY) const {
        return {(pixelX - offsetX) / scale, (pixelY - offsetY) / scale};
    }
    friend bool operator==(const CanvasView& a, const CanvasView& b) = default;
};

// Where `r` lies in the window, in pixels.
SDL_FRect CanvasPixels(const engine::Rect& r, const CanvasView& view);
// Where `r` is drawn in the window, in pixels: the whole drawable area for a rectangle covering the whole canvas.
SDL_FRect ToPixels(const engine::Rect& r, const CanvasView& view);
// Whether `r` (in pixels) covers the whole drawable area.
bool CoversView(const SDL_FRect& r, const CanvasView& view);

// The largest rectangle of the content's proportions inside `box`, centred.
engine::Rect Fit(const engine::Rect& box, float contentWidth, float contentHeight);
// The centred part of a `width` x `height` picture with the proportions of `dest`: drawn into `dest`, the
// picture covers it, cut at the two sides that stick out.
SDL_Rect CoverSource(const SDL_FRect& dest, int width, int height);

constexpr float kEdgeOn = 1e-3f;  // |widthScale| below this: the item stands edge-on and is not drawn
// Narrows `r` about the vertical line through `centreX` by the turn's |widthScale|.
SDL_FRect Turn(SDL_FRect r, float centreX, float widthScale);

}  // namespace platform
