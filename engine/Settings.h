// Stored settings: integers by key in settings.json in the data folder, written atomically on every change of a
// value, merged with what another game on the same folder stored meanwhile.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine {

using SettingsValues = std::map<std::string, int>;

// The system calls the store makes, one virtual each, so that tests can make any of them fail (a fault
// injector derives from it). The base class makes the real calls; each returns as its namesake does, with errno.
class SystemCalls {
public:
    virtual ~SystemCalls() = default;
    virtual int Open(const char* path, int flags, mode_t mode);
    virtual int Fstat(int fd, struct stat* info);
    virtual ssize_t Read(int fd, void* buffer, std::size_t size);
    virtual ssize_t Write(int fd, const void* buffer, std::size_t size);
    virtual int Fsync(int fd);
    virtual int Close(int fd);
    virtual int Rename(const char* from, const char* to);
    virtual int Unlink(const char* path);
    virtual int MakeTemporary(char* pathTemplate);  // mkstemp
    virtual int Flock(int fd, int operation);
    virtual void PauseMilliseconds(int milliseconds);  // between two tries of a lock another game holds
};

// The real calls.
SystemCalls& RealSystemCalls();

// Which stored values are the player's progress: given by the game (the engine knows no key by name). When a
// save merges the file on disk into its own values, each group of progress keys is taken whole from the copy
// that is further; every other key follows the latest change.
class ProgressRules {
public:
    virtual ~ProgressRules() = default;
    // The group `key` belongs to (its keys are taken together, from one copy), or "" for a key that is no
    // progress (a choice: the language, the sound, a mode's settings).
    virtual std::string GroupOf(const std::string& key) const = 0;
    // Whether copy `a` holds group `group` further than copy `b` does (a key missing from a copy is absent).
    virtual bool Further(const std::string& group, const SettingsValues& a, const SettingsValues& b) const = 0;
};

// Several parts' rules as one (none for an empty list): the first part that names a group for a key owns it.
std::shared_ptr<const ProgressRules> CombineProgressRules(std::vector<std::shared_ptr<const ProgressRules>> parts);

// Our values merged with those on disk, `base` being what the file held when this game last read or wrote it: a
// key the player set or deleted since (`changed`) keeps our value (missing from `ours`: deleted); another key
// takes the disk's when another game changed it there (its value differs from `base`), else ours. Then each
// progress group that one copy holds further is taken whole from that copy.
SettingsValues MergeSettings(const SettingsValues& ours, const SettingsValues& base, const SettingsValues& disk,
                             const std::set<std::string>& changed, const ProgressRules* rules);

// How far a write of stored settings goes before it returns.
enum class Durability {
    // What the player did (progress, stars, a choice): the file and then its folder are flushed to the disk,
    // so the new content survives a power cut from the moment the write returns.
    Durable,
    // A value the game derives again, identically, when it is lost (the language it starts in when none is
    // stored): held back, and written with the next write of the file or by Settings::Flush when the game
    // ends. That write flushes the file before the rename, so it is never torn, but leaves the rename to the
    // system. A game killed before it, or a power cut after it, leaves the old content, from which the value
    // is derived again. A first start writes its language with the first progress instead of on its own.
    Derived,
};

// Writes `text` to `file` through a temporary file of its own (a fresh name for every write, so two programs
// writing one file never rename each other's half-written copy) that is flushed and renamed over it: the file
// holds either its old or its new content. A durable write then flushes the folder, so the rename is on the
// disk too. `beforeRename` runs between the two (tests use it to interrupt). Returns false, with a reason, if
// the file could not be written.
// The temporary file is held under an flock while it is written, so it is never taken for a stray one.
bool WriteFileAtomically(const std::filesystem::path& file, const std::string& text, std::string& error,
                         Durability durability = Durability::Durable, const std::function<void()>& beforeRename = {},
                         SystemCalls& calls = RealSystemCalls());

// Makes `folder` and any folders missing above it, each new one flushed into the folder that holds it, so that
// a data folder made at first start is still there after a power cut, with what was saved into it. True if
// `folder` is a folder now (made or already there); else false, with the reason in `ec`.
bool CreateFoldersDurably(const std::filesystem::path& folder, std::error_code& ec);

class Settings {
public:
    // No folder: nothing is read or written (tests that need no storage).
    Settings() = default;
    // Reads <dataDir>/settings.json key by key: a key whose value is not a whole number in the 32-bit range is
    // dropped, with one information line naming every such key. Only a regular file of at most kMaxFileSize
    // bytes is read, opened without blocking. A file read whole that is not a JSON object is moved aside to the
    // first free name of settings.json.corrupt, .corrupt.2, ... (never over an earlier one), reported with one
    // error line, and the game starts from defaults; if it cannot be moved it stays, nothing is saved over it,
    // and moving it is tried again at the next save. A file that could not be read (any fault but "no such
    // file") or is no regular file (a FIFO, a device, a folder) or is too big is left where it is, with one
    // line naming the cause: the game plays with defaults and reads it again before every save, saving only
    // once it reads. Stray temporary files of earlier writes are removed (see SweepTemporaries).
    explicit Settings(std::filesystem::path dataDir, std::shared_ptr<const ProgressRules> rules = nullptr,
                      SystemCalls& calls = RealSystemCalls());
    static constexpr long long kMaxFileSize = 4LL << 20;

    bool HasKey(const std::string& key) const;
    int GetInt(const std::string& key, int defaultValue = 0) const;
    // Stores the value and writes the file at once (a derived value: later, see Durability): each write reads the
    // file again under a lock of the data folder and merges it (MergeSettings), so two games on one folder
    // never undo each other's progress; the values then hold the merge. A failed write is
    // reported in the log, the value kept. Setting a value already held writes nothing while the file is known
    // to hold exactly what a write would put there (read so, or last written, by this object) as durably as
    // asked; otherwise it writes as any change does.
    void SetInt(const std::string& key, int value, Durability durability = Durability::Durable);
    // Stores several values in one write: the file holds all of them or none of them.
    void SetInts(const std::map<std::string, int>& values, Durability durability = Durability::Durable);
    void DeleteKey(const std::string& key);
    // Writes a derived value still held back (the engine calls it as the game ends).
    void Flush();

    const std::map<std::string, int>& Values() const { return _values; }
    std::filesystem::path File() const;

    // Test seam: runs between writing the temporary file and renaming it.
    void SetBeforeRenameHook(std::function<void()> hook) { _beforeRename = std::move(hook); }

private:
    void Read();
    void SweepTemporaries();
    bool SetAside(const std::string& problem);
    void Save(Durability durability = Durability::Durable);

    std::filesystem::path _dataDir;
    std::shared_ptr<const ProgressRules> _rules;
    SystemCalls* _calls = &RealSystemCalls();
    std::map<std::string, int> _values;
    SettingsValues _base;            // what the file held when last read or written by this object
    std::set<std::string> _changed;  // keys the player set or deleted since
    std::string _unmovedProblem;     // what is wrong with a file that could not be moved aside yet
    std::function<void()> _beforeRename;
    bool _fileHoldsValues = false;   // the file holds what Save would write: read so, or written, since
    bool _lastWriteDerived = false;  // so a durable set of the same values still flushes them
    bool _derivedHeldBack = false;   // a derived value is set but not yet written
};

}  // namespace engine
