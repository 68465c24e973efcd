// A store's system calls that fail on demand: one call, one errno, on one file (or every file), for tests.
#pragma once

#include <cerrno>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "engine/Settings.h"

namespace testing_support {

class FaultyCalls : public engine::SystemCalls {
public:
    enum class Call { Open, Fstat, Read, Write, Fsync, Close, Rename, MakeTemporary, Flock };
    struct Fault {
        Call call;
        int error;
        // The file name the fault hits: exactly, or as a prefix when it ends with '-' (the temporary files);
        // empty for every file.
        std::string file;
    };
    std::optional<Fault> fault;
    // Runs before every call (tests interleave another store's save with this one's calls), and before each
    // pause between two tries of a lock another store holds.
    std::function<void(Call)> before;
    std::function<void()> beforePause;
    bool skipPauses = false;  // the tries of a lock follow each other at once

    int Open(const char* path, int flags, mode_t mode) override {
        if (Fails(Call::Open, path)) return -1;
        const int fd = engine::SystemCalls::Open(path, flags, mode);
        Remember(fd, path);
        return fd;
    }
    int Fstat(int fd, struct stat* info) override {
        return Fails(Call::Fstat, PathOf(fd)) ? -1 : engine::SystemCalls::Fstat(fd, info);
    }
    ssize_t Read(int fd, void* buffer, std::size_t size) override {
        return Fails(Call::Read, PathOf(fd)) ? -1 : engine::SystemCalls::Read(fd, buffer, size);
    }
    ssize_t Write(int fd, const void* buffer, std::size_t size) override {
        return Fails(Call::Write, PathOf(fd)) ? -1 : engine::SystemCalls::Write(fd, buffer, size);
    }
    int Fsync(int fd) override { return Fails(Call::Fsync, PathOf(fd)) ? -1 : engine::SystemCalls::Fsync(fd); }
    int Close(int fd) override {
        const bool fails = Fails(Call::Close, PathOf(fd));
        engine::SystemCalls::Close(fd);  // a failed close still closes, as on Linux
        return fails ? -1 : 0;
    }
    int Rename(const char* from, const char* to) override {
        return Fails(Call::Rename, from) ? -1 : engine::SystemCalls::Rename(from, to);
    }
    int MakeTemporary(char* pathTemplate) override {
        if (Fails(Call::MakeTemporary, std::string(pathTemplate))) return -1;
        const int fd = engine::SystemCalls::MakeTemporary(pathTemplate);
        Remember(fd, pathTemplate);
        return fd;
    }
    int Flock(int fd, int operation) override {
        return Fails(Call::Flock, PathOf(fd)) ? -1 : engine::SystemCalls::Flock(fd, operation);
    }

    void PauseMilliseconds(int milliseconds) override {
        if (beforePause) beforePause();
        if (!skipPauses) engine::SystemCalls::PauseMilliseconds(milliseconds);
    }

private:
    bool Fails(Call call, const std::string& path) {
        if (before) before(call);
        if (!fault || fault->call != call) return false;
        const std::string name = std::filesystem::path(path).filename().string();
        const std::string& target = fault->file;
        const bool hit =
            target.empty() || name == target || (target.back() == '-' && name.compare(0, target.size(), target) == 0);
        if (hit) errno = fault->error;
        return hit;
    }
    void Remember(int fd, const char* path) {
        if (fd < 0) return;
        const std::lock_guard<std::mutex> lock(_mutex);
        _paths[fd] = path;
    }
    std::string PathOf(int fd) {
        const std::lock_guard<std::mutex> lock(_mutex);
        auto it = _paths.find(fd);
        return it == _paths.end() ? std::string() : it->second;
    }
    std::mutex _mutex;
    std::map<int, std::string> _paths;
};

}  // namespace testing_support
