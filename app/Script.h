// Automation scripts: one action a line (wait, tap, tap-card, key, dump, screenshot, quit), run on a back end.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/Backend.h"

namespace app {

constexpr double kLongestWait = 86400;  // seconds: one wait line waits at most a day

struct ScriptLine {
    int number = 0;        // 1-based, for messages
    std::string command;   // wait, tap, tap-card, key, dump, screenshot, quit
    std::string argument;  // the rest of the line, trimmed
    double seconds = 0;    // wait
    int index = 0;         // tap-card
    engine::Key key = engine::Key::Submit;  // key
};

// Checks every line before anything runs; a bad line is an error naming its line number, with the text it
// quotes cut short and its control characters escaped. A UTF-8 byte-order mark at the start is skipped.
std::optional<std::vector<ScriptLine>> ParseScript(const std::string& text, const std::string& file,
                                                   std::string& error);
// Reads and parses the script file; a folder or a file that cannot be read is an error.
std::optional<std::vector<ScriptLine>> LoadScript(const std::filesystem::path& path, std::string& error);

// Runs the lines in order; a script with a dump line records the sounds played from its start. Returns 0, or non-zero with `error` naming the file and line that could not run.
int RunScript(const std::vector<ScriptLine>& lines, platform::Backend& backend, const std::string& file,
              std::string& error);

// The index (creation order) of the card of the board on screen whose button is `button`, if it is a card's.
std::optional<int> CardIndex(engine::Engine& engine, const engine::GameObject& button);

// The button object of the index-th card (creation order) of the board on screen, if there is one.
std::optional<engine::GameObject*> CardButton(engine::Engine& engine, int index, std::string& error);

}  // namespace app
