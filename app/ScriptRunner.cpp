// Running a parsed automation script on a back end, one command after another.
#include <fstream>

#include "app/Script.h"
#include "core/MemoryGameBoard.h"
#include "core/modes/ModeBoard.h"
#include "engine/Log.h"

namespace app {

namespace {

// Runs one command; a command that cannot run says why in `failure`.
struct Runner {
    platform::Backend& backend;
    engine::Engine& engine;
    // Empty as long as the commands succeed; RunScript looks at it after each one and stops at the
    // first reason it finds.
    std::optional<std::string> failure;
    bool quit = false;

    void TapObject(engine::GameObject& object) {
        engine.UpdateLayout();
        if (object.ActiveInHierarchy())
            backend.Tap(object.WorldRect().Center());
        else
            backend.Tap({-1, -1});  // a hidden object takes no tap; the frame still runs
    }
    void operator()(const Wait& wait) { backend.Advance(wait.seconds); }
    void operator()(const Tap& tap) {
        engine::GameObject* object = engine.Find(tap.path);
        if (!object) {
            failure = "no object at path " + engine::Quoted(tap.path);
            return;
        }
        TapObject(*object);
    }
    void operator()(const TapCard& tap) {
        std::string why;
        auto button = CardButton(engine, tap.index, why);
        if (!button) {
            failure = why;
            return;
        }
        TapObject(**button);
    }
    void operator()(const PressKey& press) { backend.PressKey(press.key); }
    void operator()(const Hide&) { backend.ChangePresence(engine::Presence::Away); }
    void operator()(const Show&) { backend.ChangePresence(engine::Presence::Back); }
    void operator()(const Dump& dump) {
        std::ofstream out(dump.file);
        out << engine.Dump().dump(2) << "\n";
        if (!out) failure = "cannot write " + engine::Quoted(dump.file);
    }
    void operator()(const Screenshot& shot) {
        std::string why;
        if (!backend.Screenshot(shot.file, why)) failure = why;
    }
    void operator()(const Quit&) { quit = true; }
};

}  // namespace

namespace {

// The cards of the board on screen: the levels game's, else a mode's; none when neither shows.
const CardGrid* ShownCards(engine::Engine& engine) {
    for (MemoryGameBoard* board : engine.FindObjectsOfType<MemoryGameBoard>()) return &board->Cards();
    for (ModeBoard* board : engine.FindObjectsOfType<ModeBoard>()) return &board->Cards();
    return nullptr;
}

}  // namespace

std::optional<int> CardIndex(engine::Engine& engine, const engine::GameObject& button) {
    const CardGrid* cards = ShownCards(engine);
    if (!cards) return std::nullopt;
    for (int i = 0; i < cards->Count(); ++i)
        if (cards->At(i) && cards->At(i)->ButtonObject() == &button) return i;
    return std::nullopt;
}

std::optional<engine::GameObject*> CardButton(engine::Engine& engine, int index, std::string& error) {
    const CardGrid* cards = ShownCards(engine);
    if (!cards) {
        error = "there is no board on screen";
        return std::nullopt;
    }
    MemoryGameCard* card = cards->At(index);
    if (!card) {
        error = "no card " + std::to_string(index) + " on the board (" + std::to_string(cards->Count()) + " cards)";
        return std::nullopt;
    }
    engine::GameObject* button = card->ButtonObject();
    if (!button) {
        error = "card " + std::to_string(index) + " has no button";
        return std::nullopt;
    }
    return button;
}

int RunScript(const std::vector<ScriptLine>& lines, platform::Backend& backend, const std::string& file,
              std::string& error) {
    Runner runner{backend, backend.GetEngine(), std::nullopt, false};
    // A script that dumps the scene asks for the sounds played, which the dump lists.
    for (const ScriptLine& line : lines)
        if (std::holds_alternative<Dump>(line.command)) runner.engine.SetRecordPlayedSounds(true);
    for (const ScriptLine& line : lines) {
        // The runner is passed as the same object each time, so `failure` and `quit` set by a
        // command are still there for the tests below.
        std::visit(runner, line.command);
        if (runner.failure) {
            error = AtLine(file, line.number) + *runner.failure;
            return 2;
        }
        // Ends the script with success; the lines after a quit are parsed but not run.
        if (runner.quit) return 0;
    }
    return 0;
}

}  // namespace app
