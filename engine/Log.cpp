// The engine's log and its standard sinks.
#include "engine/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {

// The mutex and the sink list are function-local statics, built on first use, so logging during
// another file's static initialisation still finds them ready.
std::mutex& LogMutex() {
    static std::mutex mutex;
    return mutex;
}

std::vector<std::shared_ptr<LogSink>>& Sinks() {
    static std::vector<std::shared_ptr<LogSink>> sinks;
    return sinks;
}

const char* LevelName(LogLevel level) { return level == LogLevel::Info ? "info" : "error"; }

}  // namespace

std::string Quoted(std::string_view text, std::size_t limit) {
    // The cut backs off to a character boundary. With limit 80 and a three-byte character at bytes
    // 79 to 81, byte 80 is a continuation byte, so shown drops to 79 and the character is left out
    // whole.
    std::size_t shown = std::min(text.size(), limit);
    while (shown > 0 && shown < text.size() && (static_cast<unsigned char>(text[shown]) & 0xC0) == 0x80) --shown;
    std::string out = "\"";
    auto escapeByte = [&](unsigned char c) {
        // An escape is four characters and a terminator, so it fits. Taking the byte as unsigned
        // keeps 0xFF as \xff instead of a sign-extended value.
        char code[8];
        std::snprintf(code, sizeof code, "\\x%02x", c);
        out += code;
    };
    for (std::size_t i = 0; i < shown;) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            if (c == '"' || c == '\\')
                out += {'\\', static_cast<char>(c)};
            else if (c == '\n')
                out += "\\n";
            else if (c == '\t')
                out += "\\t";
            else if (c == '\r')
                out += "\\r";
            else if (c < 0x20 || c == 0x7F)
                escapeByte(c);
            else
                out += static_cast<char>(c);
            ++i;
            continue;
        }
        // A whole UTF-8 sequence that is not a C1 control character is shown as it is.
        const std::size_t length = c >= 0xF0 && c < 0xF5 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c < 0xE0 ? 2 : 0;
        // Lead bytes from 0xF5 up were given length 3 above and are rejected here. Comparing with
        // shown keeps the loop below from reading past the cut.
        bool whole = length > 0 && c < 0xF5 && i + length <= shown;
        for (std::size_t k = 1; whole && k < length; ++k)
            whole = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        // C2 85 encodes the control character U+0085, so it comes out as \xc2\x85: the lead byte
        // is escaped here, the second on the next pass.
        if (whole && c == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0) whole = false;
        if (whole) {
            out.append(text.substr(i, length));
            i += length;
        } else {
            escapeByte(c);
            // Only one byte is skipped, so a valid character right after a broken sequence is
            // still shown.
            ++i;
        }
    }
    out += "\"";
    if (shown < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, std::string_view message) {
    // The lock is held over the whole loop, so the list cannot change under it and lines reach
    // every sink in the same order. The mutex is not recursive: a sink must not call Log from its
    // Write.
    std::lock_guard lock(LogMutex());
    for (auto& sink : Sinks()) sink->Write(level, message);
}

void Log::AddSink(std::shared_ptr<LogSink> sink) {
    std::lock_guard lock(LogMutex());
    Sinks().push_back(std::move(sink));
}

void Log::RemoveSink(const std::shared_ptr<LogSink>& sink) {
    std::lock_guard lock(LogMutex());
    auto& sinks = Sinks();
    // Drops every entry for this sink, even if it was added twice; an unknown sink changes
    // nothing.
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

void StderrLogSink::Write(LogLevel level, std::string_view message) {
    // A string_view need not end in a null character, so the length is passed as the precision.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
}

// If the file cannot be opened, _file stays null and Write drops its lines.
FileLogSink::FileLogSink(const std::string& path) : _file(std::fopen(path.c_str(), "a")) {}

FileLogSink::~FileLogSink() {
    if (_file) std::fclose(_file);
}

void FileLogSink::Write(LogLevel level, std::string_view message) {
    if (!_file) return;
    std::fprintf(_file, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
    // Flushing each line hands it to the system at once, so it survives a later crash of the
    // program.
    std::fflush(_file);
}

class LogCapture::Sink : public LogSink {
public:
    void Write(LogLevel level, std::string_view message) override {
        std::lock_guard lock(mutex);
        lines.push_back({level, std::string(message)});
    }
    mutable std::mutex mutex;
    std::vector<Line> lines;
};

// The log shares ownership of the sink, so it would go on collecting lines if the destructor did
// not remove it.
LogCapture::LogCapture() : _sink(std::make_shared<Sink>()) { Log::AddSink(_sink); }
LogCapture::~LogCapture() { Log::RemoveSink(_sink); }

std::vector<LogCapture::Line> LogCapture::Lines() const {
    std::lock_guard lock(_sink->mutex);
    return _sink->lines;
}

std::vector<std::string> LogCapture::Messages(LogLevel level) const {
    std::vector<std::string> result;
    // Lines() returns a copy, so the loop runs without holding the sink's lock.
    for (auto& line : Lines())
        if (line.level == level) result.push_back(line.message);
    return result;
}

bool LogCapture::Contains(std::string_view message) const { return Count(message) > 0; }

// Counts messages equal to the whole text; a message that merely contains it does not match.
int LogCapture::Count(std::string_view message) const {
    int count = 0;
    for (auto& line : Lines())
        if (line.message == message) ++count;
    return count;
}

void LogCapture::Clear() {
    std::lock_guard lock(_sink->mutex);
    _sink->lines.clear();
}

}  // namespace engine
