// What the page may ask of the game the hooks were installed with: its scene as JSON (the dump of automation
// scripts), which the browser test reads to find what to touch, the screen reader's mirror and whether its
// start menu shows; and what the page tells it at start: whether the system asks for reduced motion.
#include <emscripten.h>

#include <string>

#include "engine/Engine.h"
#include "platform/web/Page.h"

namespace platform {

namespace {
engine::Engine* gHooked = nullptr;  // the engine of the live hooks; none before the back end makes them
bool (*gStartMenuTest)(const engine::Engine&) = nullptr;
const char* (*gLanguage)(engine::Engine&) = nullptr;
}  // namespace

void SetStartMenuTest(bool (*onStartMenu)(const engine::Engine&)) { gStartMenuTest = onStartMenu; }

void SetLanguageReader(const char* (*language)(engine::Engine&)) { gLanguage = language; }

// The system's preference, read afresh at every start, under the key the game reads it from
// (motion::kSystemReducedMotionKey; the game's own switch, once set, wins over it).
PageHooks::PageHooks(engine::Engine& engine) {
    gHooked = &engine;
    const int reduce = EM_ASM_INT(
        { return window.matchMedia && window.matchMedia('(prefers-reduced-motion: reduce)').matches ? 1 : 0; });
    engine.GetSettings().SetInt("SystemReducedMotion", reduce, engine::Durability::Derived);
}

PageHooks::~PageHooks() { gHooked = nullptr; }

}  // namespace platform

extern "C" {

// The dump of the current scene; empty before the engine runs. Valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* memory_game_dump() {
    static std::string text;
    text = platform::gHooked ? platform::gHooked->Dump().dump() : "";
    return text.c_str();
}

// The screen reader's mirror, when it changed since `version` or something was announced, else empty: {"version",
// "lang" ("en", "pt"), "canvas": [w, h], "nodes": [{"name", "role", "disabled", "rect": [x, y, w, h]}], "said":
// [texts]}, rectangles in canvas units with y down. Valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* memory_game_accessible(double version) {
    static std::string text;
    text.clear();
    if (!platform::gHooked) return "";
    engine::Engine& engine = *platform::gHooked;
    engine::Accessibility& model = engine.GetAccessibility();
    const auto now = model.Version();
    if (static_cast<double>(now) == version && model.PendingAnnouncements().empty()) return "";
    engine::Json nodes = engine::Json::array();
    for (const engine::AccessibleNode& node : model.Nodes())
        nodes.push_back({{"name", node.name},
                         {"role", node.role == engine::AccessibleNode::Role::Button ? "button" : "text"},
                         {"disabled", node.disabled},
                         {"rect", {node.rect.x, node.rect.y, node.rect.width, node.rect.height}}});
    const engine::Vec2 canvas = engine.CanvasSize();
    text = engine::Json{{"version", now},
                        {"lang", platform::gLanguage ? platform::gLanguage(engine) : "en"},
                        {"canvas", {canvas.x, canvas.y}},
                        {"nodes", nodes},
                        {"said", model.TakeAnnouncements()}}
               .dump();
    return text.c_str();
}

// 1 while the game shows its start menu (web.js switches to a new version of the site only then), else 0.
EMSCRIPTEN_KEEPALIVE int memory_game_on_start_menu() {
    return platform::gHooked && platform::gStartMenuTest && platform::gStartMenuTest(*platform::gHooked) ? 1 : 0;
}

}  // extern "C"
