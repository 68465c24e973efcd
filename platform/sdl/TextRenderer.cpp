// Font lookup, line breaking, shrink-to-fit and the cache of rendered text blocks.
#include "platform/sdl/TextRenderer.h"

#include <SDL.h>
#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <vector>

#include "engine/Log.h"
#include "platform/sdl/Ttf.h"
#ifndef __EMSCRIPTEN__
#include "platform/sdl/Dlsym.h"
#endif

namespace platform {

namespace {

// Turns label strings into white textures and keeps them between frames. Create starts SDL_ttf,
// settles on two font files and opens them; Get then answers from a map and calls Render only for
// a combination of text and layout it does not hold yet. Render measures through LayOut and
// BreakLines, shrinking if asked, and draws the lines into one texture. The two open fonts are
// shared state: LayOut changes their size, so drawing must follow the LayOut call whose result it
// uses. EndFrame moves the frame counter by which unused blocks age.
constexpr int kMinPixelSize = 6;            // a label never shrinks below this
constexpr std::uint64_t kKeepFrames = 300;  // drawn frames a block may go unused before it is dropped

#ifdef __EMSCRIPTEN__
// The web build packs the two fonts with the site, cut down to the characters the game's texts use.
bool KnownFonts(std::string& regular, std::string& bold) {
    regular = "/fonts/DejaVuSans.ttf";
    bold = "/fonts/DejaVuSans-Bold.ttf";
    return true;
}
// Never reached here, as KnownFonts above returns true; it is present so that Create compiles
// unchanged for both builds.
bool FindFonts(std::string&, std::string&, std::string&, std::string&, std::string&) { return false; }
#else
// Where Debian's fonts-dejavu-core puts the two faces: found there, fontconfig (whose start reads dozens of
// configuration files) is not needed.
bool KnownFonts(std::string& regular, std::string& bold) {
    const char* const folder = "/usr/share/fonts/truetype/dejavu/";
    regular = std::string(folder) + "DejaVuSans.ttf";
    bold = std::string(folder) + "DejaVuSans-Bold.ttf";
    // Both faces must be readable: with only one in place the names are cleared and fontconfig
    // looks for the pair.
    if (access(regular.c_str(), R_OK) == 0 && access(bold.c_str(), R_OK) == 0) return true;
    regular.clear();
    bold.clear();
    return false;
}

// fontconfig's functions, opened only where the fonts are not where Debian puts them: it, FreeType and expat
// would otherwise all load with the game.
struct Fontconfig {
    // decltype takes each signature from fontconfig's header without evaluating the name, so
    // nothing here makes the game link against the library.
    decltype(&FcInit) Init;
    decltype(&FcFini) Fini;
    decltype(&FcNameParse) NameParse;
    decltype(&FcConfigSubstitute) ConfigSubstitute;
    decltype(&FcDefaultSubstitute) DefaultSubstitute;
    decltype(&FcFontMatch) FontMatch;
    decltype(&FcPatternGetString) PatternGetString;
    decltype(&FcPatternDestroy) PatternDestroy;
};

bool OpenFontconfig(Fontconfig& fc, std::string& error) {
    constexpr const char* kLibrary = "libfontconfig.so.1";
    // The handle is not kept: no dlclose follows, and RTLD_NODELETE would keep the library mapped
    // even then, so the pointers stored in `fc` stay valid.
    void* library = OpenLibrary(kLibrary, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE, error);
    if (!library) return false;
    // Stops at the first function not found, so `fc` may be partly filled when this returns false
    // and must not be used then.
    if (Resolve(library, "FcInit", fc.Init) && Resolve(library, "FcFini", fc.Fini) &&
        Resolve(library, "FcNameParse", fc.NameParse) && Resolve(library, "FcConfigSubstitute", fc.ConfigSubstitute) &&
        Resolve(library, "FcDefaultSubstitute", fc.DefaultSubstitute) &&
        Resolve(library, "FcFontMatch", fc.FontMatch) && Resolve(library, "FcPatternGetString", fc.PatternGetString) &&
        Resolve(library, "FcPatternDestroy", fc.PatternDestroy))
        return true;
    error = std::string(kLibrary) + " lacks a function the game calls";
    return false;
}

// The file of the best match for `pattern` ("DejaVu Sans:bold"); empty if fontconfig finds none. The family
// found is returned too, so a substitute can be reported.
std::string FindFont(const Fontconfig& fc, const char* pattern, std::string& family) {
    FcPattern* wanted = fc.NameParse(reinterpret_cast<const FcChar8*>(pattern));
    if (!wanted) return {};
    // Both substitutions have to come before FcFontMatch: they apply the configuration's rules and
    // fill in what the pattern leaves open.
    fc.ConfigSubstitute(nullptr, wanted, FcMatchPattern);
    fc.DefaultSubstitute(wanted);
    FcResult result = FcResultNoMatch;
    FcPattern* match = fc.FontMatch(nullptr, wanted, &result);
    std::string file;
    if (match) {
        FcChar8* value = nullptr;
        // The strings belong to `match`, so they are copied into std::string before the pattern is
        // destroyed. `family` keeps its old value if the match names none.
        if (fc.PatternGetString(match, FC_FILE, 0, &value) == FcResultMatch) file = reinterpret_cast<char*>(value);
        if (fc.PatternGetString(match, FC_FAMILY, 0, &value) == FcResultMatch) family = reinterpret_cast<char*>(value);
        fc.PatternDestroy(match);
    }
    fc.PatternDestroy(wanted);
    return file;
}

// The regular and bold faces through fontconfig; false, with why, when it cannot be started.
bool FindFonts(std::string& regular, std::string& regularFamily, std::string& bold, std::string& boldFamily,
               std::string& error) {
    Fontconfig fc{};
    if (!OpenFontconfig(fc, error)) return false;
    if (!fc.Init()) {
        error = "cannot start fontconfig";
        return false;
    }
    // A face without a match comes back as an empty name and this still returns true, so Create
    // checks the names for emptiness itself.
    regular = FindFont(fc, "DejaVu Sans", regularFamily);
    bold = FindFont(fc, "DejaVu Sans:bold", boldFamily);
    fc.Fini();  // only the two file names are needed from here on
    return true;
}
#endif

// Reduces an alignment to its column: 0 left, 1 centre, 2 right. The vertical part plays no role
// inside a block, whose height is exactly that of its lines.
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

// The font's current size decides the result, so LayOut sets it first. A line that cannot be
// measured counts as 0 wide, the same as an empty one.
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
        // A paragraph that fits is kept as it is, spaces included. An empty text also passes here
        // and gives one empty line, so the result always has at least one.
        if (width <= 0 || LineWidth(ttf, font, paragraph) <= width) {
            lines.push_back(paragraph);
        } else {
            std::string line;
            std::size_t at = 0;
            // `at` may equal the size: after a trailing space the last word is empty, and this
            // pass ends the loop.
            while (at <= paragraph.size()) {
                std::size_t space = paragraph.find(' ', at);
                std::string word = paragraph.substr(at, space == std::string::npos ? std::string::npos : space - at);
                std::string candidate = line.empty() ? word : line + " " + word;
                // Greedy filling: with room for "aa bb" but not "aa bb cc", the third word pushes
                // "aa bb" out and starts the next line. Without the test for an empty line, a word
                // too wide by itself would push out an empty line first.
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

Layout LayOut(const ttf::Functions& ttf, TTF_Font* font, int pixelSize, const std::string& text, int boxWidth) {
    ttf.SetFontSize(font, pixelSize);
    Layout layout;
    layout.lines = BreakLines(ttf, font, text, boxWidth);
    for (auto& line : layout.lines) layout.width = std::max(layout.width, LineWidth(ttf, font, line));
    const int count = static_cast<int>(layout.lines.size());
    // The last line counts with its full height, the ones before it with the line skip: three
    // lines with a skip of 20 and a height of 24 take 2 * 20 + 24 = 64 pixels.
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
    // Made only after Init has succeeded, because the destructor calls Quit through `_ttf` without
    // a check. Each later return of null runs that destructor, which closes whichever font was
    // opened.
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
    // The size given here is only a start: LayOut sets the wanted one before anything is measured
    // or drawn.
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

// Has to run while the SDL renderer still exists, since the textures belong to it. The fonts are
// closed before Quit shuts down the library they came from.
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
    // The key holds only what changes the picture: alignments in the same column share a block,
    // and the box height counts only when fitting. The separator keeps the numbers apart from a
    // text that ends in digits.
    key += '\x1f' + std::to_string(pixelSize) + ',' + std::to_string(bold) + ',' + std::to_string(Horizontal(align)) +
           ',' + std::to_string(boxWidth) + ',' + (fit ? std::to_string(boxHeight) : std::string("-"));
    auto it = _blocks.find(key);
    if (it == _blocks.end())
        it = _blocks.emplace(std::move(key), Render(text, pixelSize, bold, align, boxWidth, boxHeight, fit)).first;
    // Marks the block as used on hits and new entries alike. The returned reference survives later
    // insertions into the map, but not the EndFrame that drops the block.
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
    // Sizes at or below the minimum are left alone; otherwise the search would raise a label asked
    // for at 5 to 6.
    if (fit && !fits(layout) && pixelSize > kMinPixelSize) {
        // The largest size that fits, by halving the range of sizes below the asked one.
        int low = kMinPixelSize, high = pixelSize - 1, best = kMinPixelSize;
        // Asked for 20 where 14 is the largest that fits, it tries 12 (fits), 16 (too big), 14
        // (fits) and 15 (too big), and ends with 14. If nothing fits, `best` stays at the minimum
        // and the text overflows its box.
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
        // Laid out again because the last size tried may not be the best one, and the font must be
        // left at the size the lines are drawn with.
        layout = LayOut(*_ttf, font, pixelSize, text, boxWidth);
    }
    block.pixelSize = pixelSize;
    // Nothing to draw: the block is still cached, with its font size but no texture and zero width
    // and height. The failures below return the same kind of block.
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
        // Copies the glyphs' alpha as it is. Blending onto the transparent surface would darken
        // the soft edges here, and they would be blended once more when the texture is drawn.
        SDL_SetSurfaceBlendMode(rendered, SDL_BLENDMODE_NONE);
        SDL_Rect at{0, static_cast<int>(i) * skip, rendered->w, rendered->h};
        // In a block 100 wide, a line of 60 starts at 20 when centred and at 40 when aligned
        // right.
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

void TextRenderer::EndFrame() {
    ++_frame;
    std::erase_if(_blocks, [this](auto& entry) {
        // A block last used in frame 10 stays while the counter is at most 310 and goes when it
        // reaches 311, after 300 frames without use. Block does not free its texture itself, so
        // that happens here before the entry is erased.
        if (_frame - entry.second.lastUsed <= kKeepFrames) return false;
        if (entry.second.texture) SDL_DestroyTexture(entry.second.texture);
        return true;
    });
}

}  // namespace platform
