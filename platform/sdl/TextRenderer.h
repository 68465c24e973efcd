// Text labels for the SDL renderer: the game's font found through fontconfig, lines broken at "\n" and
// wrapped to the label's width, the size shrunk until the text fits when the label asks for it, and the
// result kept as a white texture that the renderer tints with the label's colour.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/ui/Ui.h"

struct SDL_Renderer;
struct SDL_Texture;
struct _TTF_Font;  // NOLINT(bugprone-reserved-identifier): the font library's own name

namespace platform::ttf {
struct Functions;
}

namespace platform {

class TextRenderer {
public:
    // Finds DejaVu Sans (regular and bold) and opens both with SDL_ttf (waiting for its load started ahead);
    // none with a reason.
    static std::unique_ptr<TextRenderer> Create(SDL_Renderer* renderer, std::string& error);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    struct Block {
        SDL_Texture* texture = nullptr;  // white text on transparent; null for an empty text
        int width = 0, height = 0;       // pixels
        int pixelSize = 0;               // the font size used, after shrinking to fit
        std::uint64_t lastUsed = 0;      // frame number
    };
    // The text laid out for a box of `boxWidth` x `boxHeight` pixels at `pixelSize`; lines are aligned
    // horizontally inside the block by `align`. Kept until it has gone unused for a few seconds of frames.
    const Block& Get(const std::string& text, int pixelSize, bool bold, engine::TextAlign align, int boxWidth,
                     int boxHeight, bool fit);
    // After each drawn frame: forgets the blocks no frame has used for a while.
    void EndFrame();

private:
    TextRenderer() = default;
    Block Render(const std::string& text, int pixelSize, bool bold, engine::TextAlign align, int boxWidth,
                 int boxHeight, bool fit);

    SDL_Renderer* _renderer = nullptr;
    const ttf::Functions* _ttf = nullptr;  // SDL_ttf, started for this renderer
    _TTF_Font* _regular = nullptr;
    _TTF_Font* _bold = nullptr;
    std::string _regularFile, _boldFile;
    std::unordered_map<std::string, Block> _blocks;
    std::uint64_t _frame = 0;
};

}  // namespace platform
