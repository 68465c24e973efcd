// Reading settings.json key by key, writing it in one atomic replace, and setting aside a file it cannot read.
#include "engine/Settings.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "engine/JsonFile.h"
#include "engine/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

std::error_code LastError() { return {errno, std::generic_category()}; }

// write() may take only part of the text: if it accepts 4 of 10 bytes, the loop goes on with the 6
// from offset 4. An interrupted call is repeated; any other failure, or no progress, returns
// false.
bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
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
void FlushFolder(const fs::path& folder) {
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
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

}  // namespace

// Writes the text to a temporary file, flushes it, then renames it over `file`, so a reader sees
// the old content or the new, not a part. On failure `file` keeps its content and `error` says
// why. `beforeRename` runs once the data is flushed and the descriptor closed.
bool WriteFileAtomically(const fs::path& file, const std::string& text, std::string& error, Durability durability,
                         const std::function<void()>& beforeRename) {
    // Placed beside the target, because rename cannot cross file systems. mkstemp overwrites the
    // X's in `name` with the characters it chose.
    std::string name = file.string() + ".tmp-XXXXXX";
    const int fd = ::mkstemp(name.data());
    if (fd < 0) {
        error = "cannot create a temporary file beside " + file.string() + ": " + LastError().message();
        return false;
    }
    const fs::path temporary = name;
    struct RemoveUnlessRenamed {
        const fs::path& path;
        bool renamed = false;
        ~RemoveUnlessRenamed() {
            std::error_code ignored;
            if (!renamed) fs::remove(path, ignored);
        }
    } cleanup{temporary};
    bool written = WriteAll(fd, text);
    // fsync and close stand left of &&, so both run even after a failed write and the descriptor
    // is closed either way.
    written = ::fsync(fd) == 0 && written;
    written = ::close(fd) == 0 && written;
    if (!written) {
        error = "cannot write " + temporary.string() + ": " + LastError().message();
        return false;
    }
    if (beforeRename) beforeRename();
    std::error_code ec;
    fs::rename(temporary, file, ec);
    if (ec) {
        error = "cannot replace " + file.string() + ": " + ec.message();
        return false;
    }
    cleanup.renamed = true;
    // A derived write skips only the folder flush: its content has been flushed, but the rename
    // may not survive a power cut.
    if (durability == Durability::Derived) return true;
    // The rename itself reaches the disk with the folder.
    FlushFolder(FolderOf(file));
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

Settings::Settings(fs::path dataDir) : _dataDir(std::move(dataDir)) { Read(); }

void Settings::Read() {
    const fs::path file = File();
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    if (!fs::exists(status)) return;
    if (fs::is_directory(status)) {
        Log::Error("Settings file " + file.string() +
                   " is a folder, not a file; left as it is; starting from defaults, and nothing can be saved "
                   "until it is removed");
        return;
    }

    // Read once as text: the text is parsed, and also compared with what a save would write.
    const std::optional<std::string> text = ReadTextFile(file);
    if (!text) {
        SetAside("cannot be read");
        return;
    }
    const std::optional<Json> parsed = ParseJson(*text);
    if (!parsed) {
        SetAside("is not valid JSON");
        return;
    }
    const Json& json = *parsed;
    if (!json.is_object()) {
        SetAside("is not a JSON object");
        return;
    }
    // A bad entry costs only its own key. After a drop `_fileHoldsValues` is not set here, since
    // the file still has entries the values lack.
    std::string dropped;
    for (auto& [key, value] : json.items()) {
        if (auto number = WholeNumber(value))
            _values[key] = *number;
        else
            dropped += (dropped.empty() ? "" : ", ") + Quoted(key);
    }
    if (!dropped.empty())
        Log::Info("Settings file " + file.string() + ": dropped " + dropped +
                  ", not whole numbers in the 32-bit range; the other keys are kept");
    else
        _fileHoldsValues = *text == Text(_values);
}

// Moves the file to the first free name of settings.json.corrupt, .corrupt.2, .corrupt.3, ...: the name is
// taken by creating it exclusively before the rename, so an earlier file set aside is never overwritten.
bool Settings::SetAside(const std::string& problem) {
    const fs::path file = File();
    std::error_code ec;
    // Only a taken name moves on to the next number; another error ends the search. After 1000
    // taken names `ec` is still empty and gets file_exists below.
    for (int n = 1; n <= 1000; ++n) {
        const fs::path aside = file.string() + ".corrupt" + (n == 1 ? "" : "." + std::to_string(n));
        const int fd = ::open(aside.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) {
            ec = LastError();
            break;
        }
        ::close(fd);
        // Replaces the empty file just created; if that fails, the placeholder is removed so the
        // name is free again.
        fs::rename(file, aside, ec);
        if (ec) {
            std::error_code ignored;
            fs::remove(aside, ignored);
            break;
        }
        _unmovedProblem.clear();
        Log::Error("Settings file " + file.string() + " " + problem + "; moved to " + aside.string() +
                   "; starting from defaults");
        return true;
    }
    if (!ec) ec = std::make_error_code(std::errc::file_exists);
    // Logged for the first failure only, since Save tries the move again each time.
    if (_unmovedProblem.empty())
        Log::Error("Settings file " + file.string() + " " + problem + " and could not be moved aside (" + ec.message() +
                   "); it stays as it is, nothing is saved over it, and the game starts from defaults");
    // While this is not empty, Save retries the move and refuses to write over the file.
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
        // try_emplace leaves an existing value alone, so it can be compared before it is
        // overwritten.
        auto [it, added] = _values.try_emplace(key, value);
        changed = changed || added || it->second != value;
        it->second = value;
    }
    // A write that would change nothing in a file known to hold these values is left out (it costs two
    // flushes to the disk at every start).
    const bool heldDurably = _fileHoldsValues && !(_lastWriteDerived && durability == Durability::Durable);
    // After a derived write, setting the same value as Durable still saves, because that write's
    // rename was not flushed.
    if (!changed && heldDurably) return;
    // Derived values change in memory only and wait for Flush or the next Save, which writes all
    // values. With no data folder nothing is held back.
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
    // erase returns 0 for an absent key, which then costs no write.
    if (_values.erase(key)) Save();
}

void Settings::Save(Durability durability) {
    if (_dataDir.empty()) return;
    // Cleared first, so the early return below leaves the file marked as not matching, and a later
    // SetInts is not skipped as unchanged.
    _fileHoldsValues = false;
    _derivedHeldBack = false;
    if (!_unmovedProblem.empty() && !SetAside(_unmovedProblem)) {
        Log::Error("Settings not saved: " + File().string() + " still holds a file that could not be moved aside");
        return;
    }
    std::string error;
    std::error_code ec;
    CreateFoldersDurably(_dataDir, ec);
    _fileHoldsValues = WriteFileAtomically(File(), Text(_values), error, durability, _beforeRename);
    _lastWriteDerived = durability == Durability::Derived;
    if (!_fileHoldsValues) Log::Error("Settings not saved: " + error);
}

}  // namespace engine
