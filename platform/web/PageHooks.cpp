// What the page may ask of the running game: its scene as JSON (the dump of automation scripts), which the
// browser test reads to find what to touch.
#include <emscripten.h>

#include <string>

#include "engine/Engine.h"

extern "C" {

// The dump of the current scene; empty before the engine runs. Valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* memory_game_dump() {
    static std::string text;
    engine::Engine* running = engine::Engine::Current();
    text = running ? running->Dump().dump() : "";
    return text.c_str();
}

}  // extern "C"
