// Parsing and running automation scripts.
#include "app/Script.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "core/MemoryGameBoard.h"
#include "engine/JsonFile.h"
#include "engine/Log.h"

namespace app {

namespace fs = std::filesystem;

namespace {

std::string Trim(const std::string& text) {
    const char* space = " \t\r";
    auto begin = text.find_first_not_of(space);
    if (begin == std::string::npos) return "";
    auto end = text.find_last_not_of(space);
    return text.substr(begin, end - begin + 1);
}

std::string Where(const std::string& file, int line) { return file + ":" + std::to_string(line) + ": "; }

// A plain decimal number of seconds ("2", "0.5", "1e3"); no hexadecimal, infinity or not-a-number.
bool ParseSeconds(const std::string& text, double& seconds) {
    if (text.empty() || text.find_first_not_of("0123456789.eE+-") != std::string::npos) return false;
    char* end = nullptr;
    seconds = std::strtod(text.c_str(), &end);
    return *end == '\0' && seconds >= 0 && seconds <= kLongestWait;
}

}  // namespace

std::optional<std::vector<ScriptLine>> ParseScript(const std::string& text, const std::string& file,
                                                   std::string& error) {
    std::vector<ScriptLine> lines;
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    std::istringstream in(text.starts_with(kByteOrderMark) ? text.substr(kByteOrderMark.size()) : text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        std::string line = Trim(raw);
        if (line.empty() || line[0] == '#') continue;
        ScriptLine parsed;
        parsed.number = number;
        auto space = line.find_first_of(" \t");
        parsed.command = line.substr(0, space);
        parsed.argument = space == std::string::npos ? "" : Trim(line.substr(space));
        const std::string& arg = parsed.argument;
        auto fail = [&](const std::string& what) {
            error = Where(file, number) + what;
            return std::nullopt;
        };
        if (parsed.command == "wait") {
            if (!ParseSeconds(arg, parsed.seconds))
                return fail("wait takes a number of seconds from 0 to " +
                            std::to_string(static_cast<int>(kLongestWait)) + ", not " + engine::Quoted(arg));
        } else if (parsed.command == "tap" || parsed.command == "dump" || parsed.command == "screenshot") {
            if (arg.empty())
                return fail(parsed.command + (parsed.command == "tap" ? " needs an object path" : " needs a file"));
        } else if (parsed.command == "tap-card") {
            auto [end, ec] = std::from_chars(arg.data(), arg.data() + arg.size(), parsed.index);
            if (arg.empty() || ec != std::errc() || end != arg.data() + arg.size() || parsed.index < 0)
                return fail("tap-card takes a card index from 0, not " + engine::Quoted(arg));
        } else if (parsed.command == "key") {
            auto key = engine::KeyFromName(arg);
            if (!key) return fail("key takes Left, Right, Up, Down, Return or Escape, not " + engine::Quoted(arg));
            parsed.key = *key;
        } else if (parsed.command == "quit") {
            if (!arg.empty()) return fail("quit takes nothing");
        } else {
            return fail("unknown command " + engine::Quoted(parsed.command) +
                        " (expected wait, tap, tap-card, key, dump, screenshot or quit)");
        }
        lines.push_back(std::move(parsed));
    }
    return lines;
}

std::optional<std::vector<ScriptLine>> LoadScript(const std::filesystem::path& path, std::string& error) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        error = "the script " + path.string() + " is a folder, not a file";
        return std::nullopt;
    }
    const std::optional<std::string> text = engine::ReadTextFile(path);
    if (!text) {
        error = "cannot read the script " + path.string();
        return std::nullopt;
    }
    return ParseScript(*text, path.string(), error);
}

void WriteRecordingHeader(std::ostream& out, const std::string& replayOptions, const std::string& settings) {
    out << "# memory-game recording; replay with --script FILE " << replayOptions << "\n"
        << "# stored settings at the start: " << settings << "\n";
}

void WriteWait(std::ostream& out, std::uint64_t frames, double frameTime) {
    const auto most = static_cast<std::uint64_t>(kLongestWait / frameTime);
    do {
        const std::uint64_t now = std::min(frames, most);
        // The fewest decimals that read back as the same number (what std::to_chars writes in fixed form; the
        // web build's standard library has no floating-point to_chars).
        const double value = static_cast<double>(now) * frameTime;
        char seconds[64];
        for (int decimals = 0; decimals <= 17; ++decimals) {
            std::snprintf(seconds, sizeof seconds, "%.*f", decimals, value);
            if (std::strtod(seconds, nullptr) == value) break;
        }
        out << "wait " << seconds << "\n";
        frames -= now;
    } while (frames > 0);
}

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
    return button;
}

int RunScript(const std::vector<ScriptLine>& lines, platform::Backend& backend, const std::string& file,
              std::string& error) {
    engine::Engine& engine = backend.GetEngine();
    // A script that dumps the scene asks for the sounds played, which the dump lists.
    for (const ScriptLine& line : lines)
        if (line.command == "dump") engine.SetRecordPlayedSounds(true);
    for (const ScriptLine& line : lines) {
        auto fail = [&](const std::string& what) {
            error = Where(file, line.number) + what;
            return 2;
        };
        auto tapObject = [&](engine::GameObject* object) {
            engine.UpdateLayout();
            if (object->ActiveInHierarchy())
                backend.Tap(object->WorldRect().Center());
            else
                backend.Tap({-1, -1});  // a hidden object takes no tap; the frame still runs
        };
        if (line.command == "wait") {
            backend.Advance(line.seconds);
        } else if (line.command == "tap") {
            engine::GameObject* object = engine.Find(line.argument);
            if (!object) return fail("no object at path " + engine::Quoted(line.argument));
            tapObject(object);
        } else if (line.command == "tap-card") {
            std::string why;
            auto button = CardButton(engine, line.index, why);
            if (!button) return fail(why);
            tapObject(*button);
        } else if (line.command == "key") {
            backend.PressKey(line.key);
        } else if (line.command == "dump") {
            std::ofstream out(line.argument);
            out << engine.Dump().dump(2) << "\n";
            if (!out) return fail("cannot write " + engine::Quoted(line.argument));
        } else if (line.command == "screenshot") {
            std::string why;
            if (!backend.Screenshot(line.argument, why)) return fail(why);
        } else if (line.command == "quit") {
            return 0;
        }
    }
    return 0;
}

}  // namespace app
