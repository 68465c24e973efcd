// Font lookup, line breaking, shrink-to-fit and the cache of rendered text blocks.
#include "platform/sdl/TextRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "engine/Log.h"
#include "platform/sdl/FontFiles.h"
#include "platform/sdl/Ttf.h"

namespace platform {

namespace {

constexpr int kMinPixelSize = 6;            // a label never shrinks below this
constexpr std::uint64_t kKeepFrames = 300;  // drawn frames a block may go unused before it is dropped

// Only the horizontal part of the alignment counts: 0 is left, 1 centre, 2 right. TopLeft and
// BottomLeft both give 0, so they share one cached block.
int Horizontal(engine::TextAlign align) {
    switch (align) {
        case engine::TextAlign::TopLeft:
        case engine::TextAlign::Left:
        case engine::TextAlign::BottomLeft: return 0;
        case engine::TextAlign::TopRight:
        case engine::TextAlign::Right:
        case engine::TextAlign::BottomRight: return 2;
        default: return 1;
    }
}

// Measures at the size the font is set to at the moment, so the size must be set first. An empty
// line, or one that cannot be measured, counts as 0 wide and never forces a break.
int LineWidth(const ttf::Functions& ttf, TTF_Font* font, const std::string& line) {
    int w = 0, h = 0;
    if (line.empty() || ttf.SizeUTF8(font, line.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Breaks at "\n", then wraps each paragraph at spaces so that no line is wider than `width` (a single word
// wider than that keeps a line of its own). Width 0 or less: no wrapping.
std::vector<std::string> BreakLines(const ttf::Functions& ttf, TTF_Font* font, const std::string& text, int width) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = text.find('\n', start);
        std::string paragraph = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // An empty paragraph passes here as well, so a blank line in the text keeps its place in
        // the block.
        if (width <= 0 || LineWidth(ttf, font, paragraph) <= width) {
            lines.push_back(paragraph);
        } else {
            std::string line;
            std::size_t at = 0;
            // Equality is let in for text ending in a space: substr at the very end gives an empty
            // last word, and the loop then leaves through the break.
            while (at <= paragraph.size()) {
                std::size_t space = paragraph.find(' ', at);
                std::string word = paragraph.substr(at, space == std::string::npos ? std::string::npos : space - at);
                std::string candidate = line.empty() ? word : line + " " + word;
                // With nothing on the line yet, the word is taken however wide it is; otherwise a
                // too-wide first word would push an empty line ahead of itself.
                if (!line.empty() && LineWidth(ttf, font, candidate) > width) {
                    lines.push_back(line);
                    line = word;
                } else {
                    line = candidate;
                }
                if (space == std::string::npos) break;
                at = space + 1;
            }
            lines.push_back(line);
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

struct Layout {
    std::vector<std::string> lines;
    int width = 0, height = 0;
};

// Leaves the font set to `pixelSize`, which Render relies on when it draws the lines afterwards.
Layout LayOut(const ttf::Functions& ttf, TTF_Font* font, int pixelSize, const std::string& text, int boxWidth) {
    ttf.SetFontSize(font, pixelSize);
    Layout layout;
    layout.lines = BreakLines(ttf, font, text, boxWidth);
    for (auto& line : layout.lines) layout.width = std::max(layout.width, LineWidth(ttf, font, line));
    const int count = static_cast<int>(layout.lines.size());
    // The last line takes its full height instead of a skip: three lines with a skip of 20 and a
    // height of 18 make 2 * 20 + 18 = 58. BreakLines returns at least one line, so the count is
    // never 0.
    layout.height = (count - 1) * ttf.FontLineSkip(font) + ttf.FontHeight(font);
    return layout;
}

}  // namespace

std::unique_ptr<TextRenderer> TextRenderer::Create(SDL_Renderer* renderer, std::string& error) {
    const ttf::Functions* ttf = ttf::Load(error);
    if (!ttf) return nullptr;
    if (ttf->Init() != 0) {
        error = std::string("cannot start SDL_ttf: ") + TTF_GetError();
        return nullptr;
    }
    // Made only once SDL_ttf has started, because the destructor calls Quit without asking; every
    // later failure return cleans up through it.
    std::unique_ptr<TextRenderer> text(new TextRenderer());
    text->_ttf = ttf;  // from here on its destructor stops SDL_ttf again
    text->_renderer = renderer;
    std::string regularFamily, boldFamily;
    if (KnownFonts(text->_regularFile, text->_boldFile)) {
        regularFamily = boldFamily = "DejaVu Sans";
    } else if (!FindFonts(text->_regularFile, regularFamily, text->_boldFile, boldFamily, error)) {
        return nullptr;
    }
    if (text->_regularFile.empty() || text->_boldFile.empty()) {
        error = "fontconfig finds no font for DejaVu Sans (install fonts-dejavu-core)";
        return nullptr;
    }
    if (regularFamily != "DejaVu Sans")
        engine::Log::Info("DejaVu Sans is not installed; labels use " + regularFamily + " (" + text->_regularFile +
                          ")");
    // The 48 is only a starting size: LayOut sets the real one before anything is measured or
    // drawn.
    text->_regular = ttf->OpenFont(text->_regularFile.c_str(), 48);
    text->_bold = ttf->OpenFont(text->_boldFile.c_str(), 48);
    if (!text->_regular || !text->_bold) {
        error =
            "cannot open the font " + (text->_regular ? text->_boldFile : text->_regularFile) + ": " + TTF_GetError();
        return nullptr;
    }
    ttf->SetFontHinting(text->_regular, TTF_HINTING_LIGHT);
    ttf->SetFontHinting(text->_bold, TTF_HINTING_LIGHT);
    return text;
}

// Textures go first and the fonts are closed before SDL_ttf stops. The renderer must still exist
// here, since the textures belong to it.
TextRenderer::~TextRenderer() {
    for (auto& [key, block] : _blocks)
        if (block.texture) SDL_DestroyTexture(block.texture);
    if (_regular) _ttf->CloseFont(_regular);
    if (_bold) _ttf->CloseFont(_bold);
    _ttf->Quit();
}

const TextRenderer::Block& TextRenderer::Get(const std::string& text, int pixelSize, bool bold, engine::TextAlign align,
                                             int boxWidth, int boxHeight, bool fit) {
    std::string key = text;
    // A fitted "Hi" at 24, regular, centred, in a 200 x 50 box ends its key in "24,0,1,200,50".
    // Without fitting, the height does not affect the result, so "-" stands in and boxes of
    // different heights share the block.
    key += '\x1f' + std::to_string(pixelSize) + ',' + std::to_string(bold) + ',' + std::to_string(Horizontal(align)) +
           ',' + std::to_string(boxWidth) + ',' + (fit ? std::to_string(boxHeight) : std::string("-"));
    auto it = _blocks.find(key);
    // A block without a texture is kept too, so a failed rendering is not tried again while it
    // stays in use. The returned reference survives later insertions, but not the block's removal
    // in EndFrame.
    if (it == _blocks.end())
        it = _blocks.emplace(std::move(key), Render(text, pixelSize, bold, align, boxWidth, boxHeight, fit)).first;
    it->second.lastUsed = _frame;
    return it->second;
}

TextRenderer::Block TextRenderer::Render(const std::string& text, int pixelSize, bool bold, engine::TextAlign align,
                                         int boxWidth, int boxHeight, bool fit) {
    Block block;
    TTF_Font* font = bold ? _bold : _regular;
    pixelSize = std::max(1, pixelSize);
    Layout layout = LayOut(*_ttf, font, pixelSize, text, boxWidth);
    auto fits = [&](const Layout& l) { return l.width <= boxWidth && l.height <= boxHeight; };
    if (fit && !fits(layout) && pixelSize > kMinPixelSize) {
        // The largest size that fits, by halving the range of sizes below the asked one.
        int low = kMinPixelSize, high = pixelSize - 1, best = kMinPixelSize;
        // Asked for 20 where 13 is the largest that fits, it tries 12 (fits), 16 and 14 (too big),
        // then 13. If nothing fits, `best` stays at the minimum and the text overflows its box.
        while (low <= high) {
            int mid = (low + high) / 2;
            if (fits(LayOut(*_ttf, font, mid, text, boxWidth))) {
                best = mid;
                low = mid + 1;
            } else {
                high = mid - 1;
            }
        }
        pixelSize = best;
        // The search leaves the font at the last size tried, which need not be the best one, so
        // this also sets the size for drawing.
        layout = LayOut(*_ttf, font, pixelSize, text, boxWidth);
    }
    block.pixelSize = pixelSize;
    if (layout.width <= 0) return block;

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, layout.width, layout.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return block;
    SDL_FillRect(surface, nullptr, 0);
    const SDL_Color white{255, 255, 255, 255};
    const int skip = _ttf->FontLineSkip(font);
    const int horizontal = Horizontal(align);
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        const std::string& line = layout.lines[i];
        if (line.empty()) continue;
        SDL_Surface* rendered = _ttf->RenderUTF8_Blended(font, line.c_str(), white);
        if (!rendered) continue;
        // Copies the glyphs' alpha and white as they are. Blending onto transparent black would
        // darken the half-covered edges, and drawing the texture would then dim them a second
        // time.
        SDL_SetSurfaceBlendMode(rendered, SDL_BLENDMODE_NONE);
        // The row comes from the line's index, so skipped lines still take up their space.
        SDL_Rect at{0, static_cast<int>(i) * skip, rendered->w, rendered->h};
        // In a block 200 wide, a line of 120 starts at 40 when centred and at 80 when
        // right-aligned.
        if (horizontal == 1) at.x = (layout.width - rendered->w) / 2;
        if (horizontal == 2) at.x = layout.width - rendered->w;
        SDL_BlitSurface(rendered, nullptr, surface, &at);
        SDL_FreeSurface(rendered);
    }
    block.texture = SDL_CreateTextureFromSurface(_renderer, surface);
    SDL_FreeSurface(surface);
    if (!block.texture) return block;
    SDL_SetTextureBlendMode(block.texture, SDL_BLENDMODE_BLEND);
    block.width = layout.width;
    block.height = layout.height;
    return block;
}

// A block last used in frame 10 survives until the counter reaches 311, where 311 - 10 exceeds
// 300. `lastUsed` is never ahead of `_frame`, so the unsigned difference cannot wrap.
void TextRenderer::EndFrame() {
    ++_frame;
    std::erase_if(_blocks, [this](auto& entry) {
        if (_frame - entry.second.lastUsed <= kKeepFrames) return false;
        if (entry.second.texture) SDL_DestroyTexture(entry.second.texture);
        return true;
    });
}

}  // namespace platform
