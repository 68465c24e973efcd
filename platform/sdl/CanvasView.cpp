// The arithmetic that places the draw items' rectangles of canvas units in the window's pixels.
#include "platform/sdl/CanvasView.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace platform {

// The offset shifts the position but not the size: at scale 0.5 and offsetX 40, x 100 and width
// 200 become 90 and 100. ToCanvas undoes this mapping for points.
SDL_FRect CanvasPixels(const engine::Rect& r, const CanvasView& view) {
    return {view.offsetX + r.x * view.scale, view.offsetY + r.y * view.scale, r.width * view.scale,
            r.height * view.scale};
}

// A rectangle that falls short of even one canvas edge keeps its scaled place and size.
SDL_FRect ToPixels(const engine::Rect& r, const CanvasView& view) {
    // What covers the whole canvas covers the whole drawable area: the insets and the sides of a wide window.
    if (r.x <= 0 && r.y <= 0 && r.x + r.width >= view.canvas.x && r.y + r.height >= view.canvas.y)
        return {0, 0, static_cast<float>(view.width), static_cast<float>(view.height)};
    return CanvasPixels(r, view);
}

bool CoversView(const SDL_FRect& r, const CanvasView& view) {
    // Touching the edges counts as covering, so the full-area rectangle from ToPixels passes.
    return r.x <= 0 && r.y <= 0 && r.x + r.w >= static_cast<float>(view.width) &&
           r.y + r.h >= static_cast<float>(view.height);
}

engine::Rect Fit(const engine::Rect& box, float contentWidth, float contentHeight) {
    if (contentWidth <= 0 || contentHeight <= 0 || box.width <= 0 || box.height <= 0) return box;
    // The smaller ratio lets both sides fit: 200 x 100 content in a 300 x 300 box scales by 1.5 to
    // 300 x 150, with 75 left above and below.
    float scale = std::min(box.width / contentWidth, box.height / contentHeight);
    float w = contentWidth * scale, h = contentHeight * scale;
    return {box.x + (box.width - w) / 2, box.y + (box.height - h) / 2, w, h};
}

SDL_Rect CoverSource(const SDL_FRect& dest, int width, int height) {
    if (dest.w <= 0 || dest.h <= 0 || width <= 0 || height <= 0) return {0, 0, width, height};
    // Here the larger ratio is used, so no part of dest stays bare: a 200 x 100 picture for a 100
    // x 100 dest has scale 1 and gives the 100 x 100 part starting at x 50.
    const float scale = std::max(dest.w / static_cast<float>(width), dest.h / static_cast<float>(height));
    // The cap keeps a rounded size from reaching past the picture.
    const int w = std::min(width, static_cast<int>(std::lround(dest.w / scale)));
    const int h = std::min(height, static_cast<int>(std::lround(dest.h / scale)));
    return {(width - w) / 2, (height - h) / 2, w, h};
}

SDL_FRect Turn(SDL_FRect r, float centreX, float widthScale) {
    // The sign is dropped so the width never turns negative: about centre 100, x 80 and width 40
    // at -0.5 become 90 and 20.
    float s = std::abs(widthScale);
    return {centreX + (r.x - centreX) * s, r.y, r.w * s, r.h};
}

}  // namespace platform
