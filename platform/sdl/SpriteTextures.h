// The sprites' textures: each picture decoded on first use at (at least) the size it is drawn, again if drawn
// larger, and freed when the scene no longer refers to it.
#pragma once

#include <unordered_map>
#include <unordered_set>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {
class Sprite;
}

namespace platform {

class SpriteTextures {
public:
    explicit SpriteTextures(SDL_Renderer* renderer) : _renderer(renderer) {}
    ~SpriteTextures();
    SpriteTextures(const SpriteTextures&) = delete;
    SpriteTextures& operator=(const SpriteTextures&) = delete;

    // A sprite's texture at (at least) the size it is drawn, decoded again if drawn larger; null for a picture
    // that cannot be decoded (one line names it, once).
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;  // of the texture
        bool full = false;          // at the picture's own size: never decoded again
        bool opaque = false;        // no transparent pixel
    };
    const Entry& Get(const engine::Sprite* sprite, float drawnWidth, float drawnHeight);
    // The sprite's entry as last decoded; null before it is first drawn.
    const Entry* Find(const engine::Sprite* sprite) const;
    // Frees the textures of every sprite not in `used` (after a scene load: what the new scene refers to).
    void KeepOnly(const std::unordered_set<const engine::Sprite*>& used);

private:
    SDL_Renderer* _renderer;
    std::unordered_map<const engine::Sprite*, Entry> _entries;
};

}  // namespace platform
