// The engine's log: information and error lines, thread-safe, written to any number of sinks.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Error };

// Text from a file or the command line, made safe for a message: in double quotes, with control characters,
// quotes, backslashes and bytes that are not UTF-8 escaped, and cut after `limit` bytes with the whole length.
std::string Quoted(std::string_view text, std::size_t limit = 80);

class LogSink {
public:
    virtual ~LogSink() = default;
    // Called with the log's lock held, from whichever thread wrote the line.
    virtual void Write(LogLevel level, std::string_view message) = 0;
};

// Lines go to every sink added; with no sink they are dropped. Any thread may write.
class Log {
public:
    static void Info(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);
    static void AddSink(std::shared_ptr<LogSink> sink);
    static void RemoveSink(const std::shared_ptr<LogSink>& sink);
};

// "[info] ..." and "[error] ..." on standard error.
class StderrLogSink : public LogSink {
public:
    void Write(LogLevel level, std::string_view message) override;
};

// Appends every line to a file; the file is opened once.
class FileLogSink : public LogSink {
public:
    explicit FileLogSink(const std::string& path);
    ~FileLogSink() override;
    void Write(LogLevel level, std::string_view message) override;

private:
    std::FILE* _file = nullptr;
};

// Keeps the lines in memory while it lives: tests read what the game wrote.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string message;
    };
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Line> Lines() const;
    // Messages at the level, in order.
    std::vector<std::string> Messages(LogLevel level) const;
    bool Contains(std::string_view message) const;
    int Count(std::string_view message) const;
    void Clear();

private:
    class Sink;
    std::shared_ptr<Sink> _sink;
};

}  // namespace engine
