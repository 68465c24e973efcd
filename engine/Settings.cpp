// Reading settings.json key by key under guard against files that are no settings, merging it with another game's
// writes, writing it in one atomic replace under a lock of the data folder, and setting aside a file it cannot
// parse.
#include "engine/Settings.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>
#include <vector>

#include "engine/JsonFile.h"
#include "engine/Log.h"

namespace engine {

namespace fs = std::filesystem;

int SystemCalls::Open(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }
int SystemCalls::Fstat(int fd, struct stat* info) { return ::fstat(fd, info); }
ssize_t SystemCalls::Read(int fd, void* buffer, std::size_t size) { return ::read(fd, buffer, size); }
ssize_t SystemCalls::Write(int fd, const void* buffer, std::size_t size) { return ::write(fd, buffer, size); }
int SystemCalls::Fsync(int fd) { return ::fsync(fd); }
int SystemCalls::Close(int fd) { return ::close(fd); }
int SystemCalls::Rename(const char* from, const char* to) { return ::rename(from, to); }
int SystemCalls::Unlink(const char* path) { return ::unlink(path); }
int SystemCalls::MakeTemporary(char* pathTemplate) { return ::mkstemp(pathTemplate); }
int SystemCalls::Flock(int fd, int operation) { return ::flock(fd, operation); }
void SystemCalls::PauseMilliseconds(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

SystemCalls& RealSystemCalls() {
    static SystemCalls calls;
    return calls;
}

namespace {

constexpr const char* kTemporarySuffix = ".tmp-";  // then mkstemp's six characters
constexpr int kLockTries = 200;                    // 10 ms apart: a save waits at most 2 s for another game's
constexpr int kLockPause = 10;

std::string Reason(int error) { return std::strerror(error); }

bool WriteAll(SystemCalls& calls, int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = calls.Write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The value as a 32-bit whole number, if it is one: an integer literal in range (not 1.0, not a string).
std::optional<int> WholeNumber(const nlohmann::json& value) {
    constexpr auto kMin = std::numeric_limits<int>::min();
    constexpr auto kMax = std::numeric_limits<int>::max();
    // Unsigned is tested first because is_number_integer() is also true for unsigned values.
    // 2147483647 is accepted, 2147483648 is not; a negative literal takes the signed branch.
    if (value.is_number_unsigned()) {
        const auto n = value.get<std::uint64_t>();
        if (n <= static_cast<std::uint64_t>(kMax)) return static_cast<int>(n);
    } else if (value.is_number_integer()) {
        const auto n = value.get<std::int64_t>();
        if (n >= kMin && n <= kMax) return static_cast<int>(n);
    }
    return std::nullopt;
}

// Flushes `folder`'s own entries (a rename or a new folder in it) to the disk; best effort.
void FlushFolder(const fs::path& folder, SystemCalls& calls = RealSystemCalls()) {
    if (const int dir = calls.Open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0); dir >= 0) {
        calls.Fsync(dir);
        calls.Close(dir);
    }
}

// The folder holding `path`: "." for a bare name.
fs::path FolderOf(const fs::path& path) { return path.has_parent_path() ? path.parent_path() : fs::path("."); }

// The file's content as Save writes it.
std::string Text(const std::map<std::string, int>& values) {
    // The map is sorted by key, so equal values give equal text; Read relies on this to tell
    // whether the file already matches.
    nlohmann::json json = nlohmann::json::object();
    for (auto& [key, value] : values) json[key] = value;
    return json.dump(2) + "\n";
}

// An exclusive flock of the data folder, held while a game reads, merges and replaces settings.json, or sweeps
// its stray temporary files: two games on one folder take turns. `tries` attempts 10 ms apart; a folder that
// cannot be locked (a file system without flock) is not locked.
class FolderLock {
public:
    FolderLock(const fs::path& folder, SystemCalls& calls, int tries) : _calls(calls) {
        _fd = calls.Open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
        if (_fd < 0) return;
        for (int n = 0; n < tries; ++n) {
            if (calls.Flock(_fd, LOCK_EX | LOCK_NB) == 0) {
                _held = true;
                return;
            }
            if (errno != EWOULDBLOCK) return;
            _busy = true;
            if (n + 1 < tries) calls.PauseMilliseconds(kLockPause);
        }
    }
    ~FolderLock() {
        if (_fd >= 0) _calls.Close(_fd);  // closing releases the lock
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    bool Held() const { return _held; }
    // Another game held it for every try.
    bool Busy() const { return _busy && !_held; }

private:
    SystemCalls& _calls;
    int _fd = -1;
    bool _held = false;
    bool _busy = false;
};

// settings.json as found on disk.
struct StoredFile {
    enum class State {
        Missing,     // no such file
        Read,        // a JSON object: `values` holds its whole numbers
        Corrupt,     // read whole, and not a JSON object
        Unreadable,  // a fault kept it from being read (it may be fine): left alone
        Refused,     // no regular file, or too big to be ours: left alone
    };
    State state = State::Missing;
    SettingsValues values;
    std::string problem;  // "is not valid JSON", "cannot be read (Input/output error)", ...
    std::string dropped;  // the keys whose values were no 32-bit whole numbers, quoted
    std::string text;
};

std::string KindOfFile(mode_t mode) {
    if (S_ISDIR(mode)) return "is a folder, not a file";
    if (S_ISFIFO(mode)) return "is a FIFO, not a regular file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a regular file";
    if (S_ISSOCK(mode)) return "is a socket, not a regular file";
    return "is not a regular file";
}

// Reads settings.json without ever blocking: opened with O_NONBLOCK (a FIFO opens at once), then only a regular
// file of at most kMaxFileSize bytes is read. A link is followed (settings kept elsewhere by the player), and
// what it leads to passes the same checks.
StoredFile ReadStored(const fs::path& file, SystemCalls& calls) {
    StoredFile stored;
    const auto fault = [&stored](StoredFile::State state, std::string problem) {
        stored.state = state;
        stored.problem = std::move(problem);
        return stored;
    };
    const int fd = calls.Open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0);
    if (fd < 0) {
        if (errno == ENOENT) return stored;
        return fault(StoredFile::State::Unreadable, "cannot be opened (" + Reason(errno) + ")");
    }
    struct Closer {
        SystemCalls& calls;
        int fd;
        ~Closer() { calls.Close(fd); }
    } closer{calls, fd};
    constexpr auto kMax = static_cast<std::size_t>(Settings::kMaxFileSize);
    struct stat info {};
    if (calls.Fstat(fd, &info) != 0)
        return fault(StoredFile::State::Unreadable, "cannot be checked (" + Reason(errno) + ")");
    if (!S_ISREG(info.st_mode)) return fault(StoredFile::State::Refused, KindOfFile(info.st_mode));
    const auto tooBig = [&] {
        return fault(StoredFile::State::Refused,
                     "is more than " + std::to_string(kMax >> 20) + " MiB, more than a settings file ever holds");
    };
    if (static_cast<unsigned long long>(info.st_size) > kMax) return tooBig();
    std::string text;
    text.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[16384];
    for (;;) {
        const ssize_t got = calls.Read(fd, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            return fault(StoredFile::State::Unreadable, "cannot be read (" + Reason(errno) + ")");
        }
        text.append(buffer, static_cast<std::size_t>(got));
        if (text.size() > kMax) return tooBig();  // it grew while read
    }
    const std::optional<Json> parsed = ParseJson(text);
    if (!parsed) return fault(StoredFile::State::Corrupt, "is not valid JSON");
    if (!parsed->is_object()) return fault(StoredFile::State::Corrupt, "is not a JSON object");
    stored.state = StoredFile::State::Read;
    for (auto& [key, value] : parsed->items()) {
        if (auto number = WholeNumber(value))
            stored.values[key] = *number;
        else
            stored.dropped += (stored.dropped.empty() ? "" : ", ") + Quoted(key);
    }
    stored.text = std::move(text);
    return stored;
}

}  // namespace

namespace {

class CombinedProgressRules final : public ProgressRules {
public:
    explicit CombinedProgressRules(std::vector<std::shared_ptr<const ProgressRules>> parts)
        : _parts(std::move(parts)) {}
    // "<part>:<the part's group>", so that two parts' groups never meet.
    std::string GroupOf(const std::string& key) const override {
        for (std::size_t i = 0; i < _parts.size(); ++i)
            if (std::string group = _parts[i]->GroupOf(key); !group.empty()) return std::to_string(i) + ":" + group;
        return {};
    }
    bool Further(const std::string& group, const SettingsValues& a, const SettingsValues& b) const override {
        const std::size_t colon = group.find(':');
        const std::size_t part = std::stoul(group.substr(0, colon));
        return _parts.at(part)->Further(group.substr(colon + 1), a, b);
    }

private:
    std::vector<std::shared_ptr<const ProgressRules>> _parts;
};

}  // namespace

std::shared_ptr<const ProgressRules> CombineProgressRules(std::vector<std::shared_ptr<const ProgressRules>> parts) {
    if (parts.empty()) return nullptr;
    if (parts.size() == 1) return parts.front();
    return std::make_shared<CombinedProgressRules>(std::move(parts));
}

SettingsValues MergeSettings(const SettingsValues& ours, const SettingsValues& base, const SettingsValues& disk,
                             const std::set<std::string>& changed, const ProgressRules* rules) {
    const auto find = [](const SettingsValues& values, const std::string& key) -> std::optional<int> {
        const auto it = values.find(key);
        return it == values.end() ? std::nullopt : std::optional<int>(it->second);
    };
    SettingsValues merged;
    std::set<std::string> every;
    for (const SettingsValues* copy : {&ours, &disk})
        for (const auto& entry : *copy) every.insert(entry.first);
    for (const std::string& key : every) {
        const std::optional<int> disks = find(disk, key);
        const bool theirs = !changed.count(key) && disks != find(base, key);
        if (const std::optional<int> value = theirs ? disks : find(ours, key)) merged[key] = *value;
    }
    if (!rules) return merged;
    std::map<std::string, std::vector<std::string>> groups;
    for (const SettingsValues* copy : {&ours, &disk})
        for (const auto& [key, value] : *copy)
            if (std::string group = rules->GroupOf(key); !group.empty()) groups[group].push_back(key);
    for (const auto& [group, keys] : groups) {
        const SettingsValues* further = rules->Further(group, ours, disk)   ? &ours
                                        : rules->Further(group, disk, ours) ? &disk
                                                                            : nullptr;
        if (!further) continue;
        for (const std::string& key : keys) {
            if (auto it = further->find(key); it != further->end())
                merged[key] = it->second;
            else
                merged.erase(key);
        }
    }
    return merged;
}

bool WriteFileAtomically(const fs::path& file, const std::string& text, std::string& error, Durability durability,
                         const std::function<void()>& beforeRename, SystemCalls& calls) {
    std::string name = file.string() + kTemporarySuffix + "XXXXXX";
    const int fd = calls.MakeTemporary(name.data());
    if (fd < 0) {
        error = "cannot create a temporary file beside " + file.string() + ": " + Reason(errno);
        return false;
    }
    // Held until the rename: a sweep of stray temporary files passes over it.
    calls.Flock(fd, LOCK_EX | LOCK_NB);
    const fs::path temporary = name;
    struct CloseAndRemoveUnlessRenamed {
        SystemCalls& calls;
        const fs::path& path;
        int fd;
        bool renamed = false;
        ~CloseAndRemoveUnlessRenamed() {
            if (!renamed) calls.Unlink(path.c_str());
            calls.Close(fd);  // after the rename, the content is on the disk already: a fault here loses nothing
        }
    } cleanup{calls, temporary, fd};
    if (!WriteAll(calls, fd, text) || calls.Fsync(fd) != 0) {
        error = "cannot write " + temporary.string() + ": " + Reason(errno);
        return false;
    }
    if (beforeRename) beforeRename();
    if (calls.Rename(temporary.c_str(), file.c_str()) != 0) {
        error = "cannot replace " + file.string() + ": " + Reason(errno);
        return false;
    }
    cleanup.renamed = true;
    if (durability == Durability::Derived) return true;
    // The rename itself reaches the disk with the folder.
    FlushFolder(FolderOf(file), calls);
    return true;
}

// Notes which folders are missing before creating them, then flushes the parent of each. For
// "a/b/c" with only "a" present, `missing` holds a/b/c and a/b, and the folders flushed are a/b
// and a.
bool CreateFoldersDurably(const fs::path& folder, std::error_code& ec) {
    ec.clear();
    fs::path at = folder.has_filename() ? folder : folder.parent_path();  // "a/b/" names the folder "a/b"
    std::vector<fs::path> missing;
    for (std::error_code ignored; !at.empty() && !fs::exists(at, ignored); at = at.parent_path()) {
        missing.push_back(at);
        // A root is its own parent, so the loop would not end there by itself.
        if (at == at.parent_path()) break;
    }
    fs::create_directories(folder, ec);
    if (ec) return false;
    if (!fs::is_directory(folder, ec)) {
        if (!ec) ec = std::make_error_code(std::errc::not_a_directory);
        return false;
    }
    for (const fs::path& made : missing) FlushFolder(FolderOf(made));
    return true;
}

Settings::Settings(fs::path dataDir, std::shared_ptr<const ProgressRules> rules, SystemCalls& calls)
    : _dataDir(std::move(dataDir)), _rules(std::move(rules)), _calls(&calls) {
    SweepTemporaries();
    Read();
}

void Settings::Read() {
    const fs::path file = File();
    StoredFile stored = ReadStored(file, *_calls);
    switch (stored.state) {
        case StoredFile::State::Missing: {
            std::error_code ec;
            if (fs::is_symlink(fs::symlink_status(file, ec)))
                Log::Info("Settings file " + file.string() + " is a link to " +
                          Quoted(fs::read_symlink(file, ec).string()) +
                          ", which does not exist; starting from defaults, and the first save puts a file in the "
                          "link's place");
            return;
        }
        case StoredFile::State::Unreadable:
        case StoredFile::State::Refused:
            Log::Error("Settings file " + file.string() + " " + stored.problem +
                       "; left as it is; playing with defaults, and it is read again before every save, which "
                       "merges into it once it reads");
            return;
        case StoredFile::State::Corrupt: SetAside(stored.problem); return;
        case StoredFile::State::Read: break;
    }
    _values = std::move(stored.values);
    _base = _values;
    if (!stored.dropped.empty())
        Log::Info("Settings file " + file.string() + ": dropped " + stored.dropped +
                  ", not whole numbers in the 32-bit range; the other keys are kept");
    else
        _fileHoldsValues = stored.text == Text(_values);
}

// Removes settings.json.tmp-XXXXXX files that a game killed in the middle of a write left behind. Only while
// holding the folder's lock, which every save holds from reading the file to the rename, so no game is writing
// one; a temporary file still held under its own flock (a save that could not get the folder's lock) is passed
// over. A folder that cannot be locked is not swept.
void Settings::SweepTemporaries() {
    if (_dataDir.empty()) return;
    const FolderLock lock(_dataDir, *_calls, 1);
    if (!lock.Held()) return;
    const std::string prefix = std::string("settings.json") + kTemporarySuffix;
    std::error_code ec;
    int removed = 0;
    for (fs::directory_iterator it(_dataDir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
        const int fd = _calls->Open(it->path().c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC, 0);
        if (fd < 0) continue;
        struct stat info {};
        if (_calls->Fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && _calls->Flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            _calls->Unlink(it->path().c_str()) == 0)
            ++removed;
        _calls->Close(fd);
    }
    if (removed > 0)
        Log::Info("Settings: removed " + std::to_string(removed) + " temporary file" + (removed == 1 ? "" : "s") +
                  " left by a write that never finished");
}

// Moves the file to the first free name of settings.json.corrupt, .corrupt.2, .corrupt.3, ...: the name is
// taken by creating it exclusively before the rename, so an earlier file set aside is never overwritten.
bool Settings::SetAside(const std::string& problem) {
    const fs::path file = File();
    int error = EEXIST;
    for (int n = 1; n <= 1000; ++n) {
        const fs::path aside = file.string() + ".corrupt" + (n == 1 ? "" : "." + std::to_string(n));
        const int fd = _calls->Open(aside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) {
            error = errno;
            break;
        }
        _calls->Close(fd);
        if (_calls->Rename(file.c_str(), aside.c_str()) != 0) {
            error = errno;
            _calls->Unlink(aside.c_str());
            break;
        }
        _unmovedProblem.clear();
        Log::Error("Settings file " + file.string() + " " + problem + "; moved to " + aside.string() +
                   "; starting from defaults");
        return true;
    }
    if (_unmovedProblem.empty())
        Log::Error("Settings file " + file.string() + " " + problem + " and could not be moved aside (" +
                   Reason(error) + "); it stays as it is, nothing is saved over it, and the game starts from defaults");
    _unmovedProblem = problem;
    return false;
}

fs::path Settings::File() const { return _dataDir.empty() ? fs::path() : _dataDir / "settings.json"; }

bool Settings::HasKey(const std::string& key) const { return _values.count(key) > 0; }

int Settings::GetInt(const std::string& key, int defaultValue) const {
    auto it = _values.find(key);
    return it == _values.end() ? defaultValue : it->second;
}

void Settings::SetInt(const std::string& key, int value, Durability durability) { SetInts({{key, value}}, durability); }

void Settings::SetInts(const std::map<std::string, int>& values, Durability durability) {
    bool changed = false;
    for (auto& [key, value] : values) {
        auto [it, added] = _values.try_emplace(key, value);
        changed = changed || added || it->second != value;
        it->second = value;
        // The player's act is the latest word on the key; a derived value yields to one stored by another game.
        if (durability == Durability::Durable) _changed.insert(key);
    }
    // A write that would change nothing in a file known to hold these values is left out (it costs two
    // flushes to the disk at every start).
    const bool heldDurably = _fileHoldsValues && !(_lastWriteDerived && durability == Durability::Durable);
    if (!changed && heldDurably) return;
    if (durability == Durability::Derived) {
        _fileHoldsValues = false;
        _derivedHeldBack = !_dataDir.empty();
        return;
    }
    Save(durability);
}

void Settings::Flush() {
    if (_derivedHeldBack) Save(Durability::Derived);
}

void Settings::DeleteKey(const std::string& key) {
    if (!_values.erase(key)) return;
    _changed.insert(key);
    Save();
}

void Settings::Save(Durability durability) {
    if (_dataDir.empty()) return;
    _fileHoldsValues = false;
    _derivedHeldBack = false;
    const fs::path file = File();
    std::error_code ec;
    CreateFoldersDurably(_dataDir, ec);
    const FolderLock lock(_dataDir, *_calls, kLockTries);
    if (lock.Busy())
        Log::Info("Settings: another game has held the data folder's lock for 2 s; saving without waiting longer");
    // Read again: another game may have saved since, and a file that could not be read may read now.
    StoredFile disk = ReadStored(file, *_calls);
    SettingsValues next = _values;
    switch (disk.state) {
        case StoredFile::State::Missing: break;
        case StoredFile::State::Read: next = MergeSettings(_values, _base, disk.values, _changed, _rules.get()); break;
        case StoredFile::State::Corrupt:
            if (!SetAside(disk.problem)) {
                Log::Error("Settings not saved: " + file.string() +
                           " still holds a file that could not be moved aside");
                return;
            }
            break;
        case StoredFile::State::Unreadable:
        case StoredFile::State::Refused:
            Log::Error("Settings not saved: " + file.string() + " " + disk.problem +
                       "; it is left as it is and read again at the next save");
            return;
    }
    std::string error;
    _fileHoldsValues = WriteFileAtomically(file, Text(next), error, durability, _beforeRename, *_calls);
    _lastWriteDerived = durability == Durability::Derived;
    if (!_fileHoldsValues) {
        Log::Error("Settings not saved: " + error);
        return;
    }
    _values = std::move(next);
    _base = _values;
    _changed.clear();
}

}  // namespace engine
