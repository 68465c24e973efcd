// Automation scripts: one command a line (wait, tap, tap-card, key, hide, show, dump, screenshot, quit), read whole
// into a list of commands, then run on a back end.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "platform/Backend.h"

namespace app {

constexpr double kLongestWait = 86400;  // seconds: one wait line waits at most a day

// The commands of a script, one a line.
struct Wait {
    double seconds = 0;
};
struct Tap {
    std::string path;  // the object's path from the scene's root, e.g. Canvas/Menu/Play
};
struct TapCard {
    int index = 0;  // the card's creation order on the first board on screen
};
struct PressKey {
    engine::Key key = engine::Key::Submit;
};
// The window or page going away (hidden, minimised, out of focus) and coming back.
struct Hide {};
struct Show {};
struct Dump {
    std::string file;
};
struct Screenshot {
    std::string file;
};
struct Quit {};
using Command = std::variant<Wait, Tap, TapCard, PressKey, Hide, Show, Dump, Screenshot, Quit>;

struct ScriptLine {
    int number = 0;  // 1-based, for messages
    Command command;
};

// "file:line: ", the start of every message about a script's line.
std::string AtLine(const std::string& file, int line);

// Checks every line before anything runs; a bad line is an error naming its line number, with the text it
// quotes cut short and its control characters escaped. A UTF-8 byte-order mark at the start is skipped.
std::optional<std::vector<ScriptLine>> ParseScript(const std::string& text, const std::string& file,
                                                   std::string& error);
// Reads and parses the script file; a folder or a file that cannot be read is an error.
std::optional<std::vector<ScriptLine>> LoadScript(const std::filesystem::path& path, std::string& error);

// Runs the lines in order (ScriptRunner.cpp); a script with a dump line records the sounds played from its start.
// Returns 0, or non-zero with `error` naming the file and line that could not run.
int RunScript(const std::vector<ScriptLine>& lines, platform::Backend& backend, const std::string& file,
              std::string& error);

// A recording's two comment lines: the options that replay it (the seed first) and the stored settings it
// starts from, as JSON.
void WriteRecordingHeader(std::ostream& out, const std::string& replayOptions, const std::string& settings);
// A wait of `frames` whole frames of `frameTime`: the shortest decimal that reads back as the same number, so
// a replay's waits add up to the same frames; one longer than a script's longest wait is written as several.
void WriteWait(std::ostream& out, std::uint64_t frames, double frameTime);

// The index (creation order) of the card of the board on screen whose button is `button`, if it is a card's.
std::optional<int> CardIndex(engine::Engine& engine, const engine::GameObject& button);

// The button object of the index-th card (creation order) of the board on screen, if there is one.
std::optional<engine::GameObject*> CardButton(engine::Engine& engine, int index, std::string& error);

}  // namespace app
