// Reading automation scripts, and writing the lines of a recording.
#include "app/Script.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <utility>

#include "engine/JsonFile.h"
#include "engine/Log.h"

namespace app {

namespace fs = std::filesystem;

namespace {

// Counts the carriage return as blank, so a script with Windows line ends reads like any other.
// Text of blanks alone gives an empty string, which ParseScript skips as a blank line.
std::string Trim(const std::string& text) {
    const char* space = " \t\r";
    auto begin = text.find_first_not_of(space);
    if (begin == std::string::npos) return "";
    auto end = text.find_last_not_of(space);
    return text.substr(begin, end - begin + 1);
}

// A plain decimal number of seconds ("2", "0.5", "1e3"); no hexadecimal, infinity or not-a-number.
bool ParseSeconds(const std::string& text, double& seconds) {
    // strtod by itself also takes leading blanks, hexadecimal, "inf" and "nan", so the characters
    // are checked before it runs.
    if (text.empty() || text.find_first_not_of("0123456789.eE+-") != std::string::npos) return false;
    char* end = nullptr;
    seconds = std::strtod(text.c_str(), &end);
    // strtod has to use up the whole text: "1e" and "2-3" pass the character check but stop early
    // and are refused. A number too large for a double, such as "1e999", comes back as infinity
    // and fails the upper bound.
    return *end == '\0' && seconds >= 0 && seconds <= kLongestWait;
}

// A line's command read from its argument (the rest of the line, trimmed), or why it cannot be.
using Reading = std::variant<Command, std::string>;

Reading ReadWait(const std::string& arg) {
    Wait wait;
    if (ParseSeconds(arg, wait.seconds)) return wait;
    return "wait takes a number of seconds from 0 to " + std::to_string(static_cast<int>(kLongestWait)) + ", not " +
           engine::Quoted(arg);
}

Reading ReadTap(const std::string& arg) {
    if (arg.empty()) return std::string("tap needs an object path");
    // Whether the object exists is checked when the line runs, since scripts are parsed before any
    // scene is loaded.
    return Tap{arg};
}

Reading ReadTapCard(const std::string& arg) {
    TapCard tap;
    // from_chars skips no blanks, takes no plus sign and reports a number too large for an int. It
    // stops quietly at the first character it cannot use, so "3x" is only refused because `end`
    // falls short of the argument's end. It does read a minus sign, hence the separate test for a
    // negative index.
    auto [end, ec] = std::from_chars(arg.data(), arg.data() + arg.size(), tap.index);
    if (arg.empty() || ec != std::errc() || end != arg.data() + arg.size() || tap.index < 0)
        return "tap-card takes a card index from 0, not " + engine::Quoted(arg);
    return tap;
}

Reading ReadKey(const std::string& arg) {
    auto key = engine::KeyFromName(arg);
    if (!key) return "key takes Left, Right, Up, Down, Return or Escape, not " + engine::Quoted(arg);
    return PressKey{*key};
}

Reading ReadDump(const std::string& arg) {
    if (arg.empty()) return std::string("dump needs a file");
    return Dump{arg};
}

Reading ReadScreenshot(const std::string& arg) {
    if (arg.empty()) return std::string("screenshot needs a file");
    return Screenshot{arg};
}

// A command that takes no argument.
template <class C>
Reading ReadBare(const std::string& arg, const char* name) {
    if (!arg.empty()) return std::string(name) + " takes nothing";
    return C{};
}
Reading ReadHide(const std::string& arg) { return ReadBare<Hide>(arg, "hide"); }
Reading ReadShow(const std::string& arg) { return ReadBare<Show>(arg, "show"); }
Reading ReadQuit(const std::string& arg) { return ReadBare<Quit>(arg, "quit"); }

constexpr std::pair<std::string_view, Reading (*)(const std::string&)> kCommands[] = {
    {"wait", ReadWait}, {"tap", ReadTap},   {"tap-card", ReadTapCard},
    {"key", ReadKey},   {"hide", ReadHide}, {"show", ReadShow},
    {"dump", ReadDump}, {"quit", ReadQuit}, {"screenshot", ReadScreenshot},
};

Reading ReadCommand(const std::string& name, const std::string& arg) {
    for (const auto& [command, read] : kCommands)
        if (command == name) return read(arg);
    return "unknown command " + engine::Quoted(name) +
           " (expected wait, tap, tap-card, key, hide, show, dump, screenshot or quit)";
}

}  // namespace

std::string AtLine(const std::string& file, int line) { return file + ":" + std::to_string(line) + ": "; }

std::optional<std::vector<ScriptLine>> ParseScript(const std::string& text, const std::string& file,
                                                   std::string& error) {
    std::vector<ScriptLine> lines;
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    // Left in place, the mark would become part of the first word, so a leading comment or command
    // would not be recognised.
    std::istringstream in(text.starts_with(kByteOrderMark) ? text.substr(kByteOrderMark.size()) : text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        // Counted before blank and comment lines are skipped, so the number matches what a text
        // editor shows.
        ++number;
        const std::string line = Trim(raw);
        if (line.empty() || line[0] == '#') continue;
        // Only the first blank splits the line, so an argument may hold blanks itself: "tap
        // Canvas/My Button" gives "tap" and "Canvas/My Button". Without a blank the whole line is
        // the name and the argument is empty.
        const auto space = line.find_first_of(" \t");
        Reading reading =
            ReadCommand(line.substr(0, space), space == std::string::npos ? "" : Trim(line.substr(space)));
        // A string in the reading is the reason for refusal. The first bad line ends the parse,
        // and the lines already read are dropped.
        if (auto* why = std::get_if<std::string>(&reading)) {
            error = AtLine(file, number) + *why;
            return std::nullopt;
        }
        lines.push_back({number, std::get<Command>(std::move(reading))});
    }
    return lines;
}

std::optional<std::vector<ScriptLine>> LoadScript(const std::filesystem::path& path, std::string& error) {
    std::error_code ec;
    // If the check itself fails, is_directory gives false and the read below decides.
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
    // The whole frames that fit in one wait line: 345600 for a frame of 0.25 s. The frame time has
    // to be above zero and no longer than kLongestWait, as the loop below only ends if each turn
    // takes at least one frame off.
    const auto most = static_cast<std::uint64_t>(kLongestWait / frameTime);
    // The body runs at least once, so zero frames still give a "wait 0" line. With frames of 0.25
    // s, 400000 frames become "wait 86400" and then "wait 13600" for the 54400 left.
    do {
        const std::uint64_t now = std::min(frames, most);
        // The fewest decimals that read back as the same number (what std::to_chars writes in fixed form; the
        // web build's standard library has no floating-point to_chars).
        const double value = static_cast<double>(now) * frameTime;
        char seconds[64];
        // For 1.5 the first try prints "2", which reads back as another number; the second prints
        // "1.5" and stops. If no try matches, the text with 17 decimals is kept.
        for (int decimals = 0; decimals <= 17; ++decimals) {
            std::snprintf(seconds, sizeof seconds, "%.*f", decimals, value);
            if (std::strtod(seconds, nullptr) == value) break;
        }
        out << "wait " << seconds << "\n";
        frames -= now;
    } while (frames > 0);
}

}  // namespace app
