// Running a parsed automation script on a back end, one command after another.
#include <fstream>

#include "app/Script.h"
#include "core/MemoryGameBoard.h"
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
        // The rectangle read below is only as fresh as the last layout, and earlier commands may
        // have moved or created objects.
        engine.UpdateLayout();
        if (object.ActiveInHierarchy())
            backend.Tap(object.WorldRect().Center());
        else
            backend.Tap({-1, -1});  // a hidden object takes no tap; the frame still runs
    }
    // std::visit picks the overload by the command's type, so each type in Command needs one here
    // for RunScript to compile.
    void operator()(const Wait& wait) { backend.Advance(wait.seconds); }
    void operator()(const Tap& tap) {
        // Looked up when the line runs, so the path may name an object that an earlier command
        // brought up.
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
    void operator()(const Dump& dump) {
        std::ofstream out(dump.file);
        out << engine.Dump().dump(2) << "\n";
        // A stream that failed to open stays failed through the writes, so this one test covers
        // opening too.
        if (!out) failure = "cannot write " + engine::Quoted(dump.file);
    }
    void operator()(const Screenshot& shot) {
        std::string why;
        if (!backend.Screenshot(shot.file, why)) failure = why;
    }
    void operator()(const Quit&) { quit = true; }
};

}  // namespace

// The reverse of CardButton: the button is matched by address, and the index found is the one a
// tap-card line has to give. An empty slot is passed over but still counted, which keeps both
// functions on the same numbering. Without a match the result is empty, and the recorder writes
// the object's path instead.
std::optional<int> CardIndex(engine::Engine& engine, const engine::GameObject& button) {
    for (MemoryGameBoard* board : engine.FindObjectsOfType<MemoryGameBoard>()) {
        for (int i = 0; i < board->CardCount(); ++i)
            if (board->CardAt(i) && board->CardAt(i)->ButtonObject() == &button) return i;
        break;  // tap-card counts on the first board only
    }
    return std::nullopt;
}

std::optional<engine::GameObject*> CardButton(engine::Engine& engine, int index, std::string& error) {
    std::vector<MemoryGameBoard*> boards = engine.FindObjectsOfType<MemoryGameBoard>();
    if (boards.empty()) {
        error = "there is no board on screen";
        return std::nullopt;
    }
    // The parser only refuses negative indexes; how many cards there are is not known until the
    // board is up, so the message gives the count.
    MemoryGameCard* card = boards.front()->CardAt(index);
    if (!card) {
        error = "no card " + std::to_string(index) + " on the board (" + std::to_string(boards.front()->CardCount()) +
                " cards)";
        return std::nullopt;
    }
    engine::GameObject* button = card->ButtonObject();
    if (!button) {
        error = "card " + std::to_string(index) + " has no button";
        return std::nullopt;
    }
    // The optional never holds a null pointer, which is why the caller can dereference twice after
    // testing it once.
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
