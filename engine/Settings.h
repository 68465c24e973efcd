// Stored settings: integers by key in settings.json in the data folder, written atomically on every change of a value.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace engine {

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
bool WriteFileAtomically(const std::filesystem::path& file, const std::string& text, std::string& error,
                         Durability durability = Durability::Durable, const std::function<void()>& beforeRename = {});

// Makes `folder` and any folders missing above it, each new one flushed into the folder that holds it, so that
// a data folder made at first start is still there after a power cut, with what was saved into it. True if
// `folder` is a folder now (made or already there); else false, with the reason in `ec`.
bool CreateFoldersDurably(const std::filesystem::path& folder, std::error_code& ec);

class Settings {
public:
    // No folder: nothing is read or written (tests that need no storage).
    Settings() = default;
    // Reads <dataDir>/settings.json key by key: a key whose value is not a whole number in the 32-bit range is
    // dropped, with one information line naming every such key. A file that cannot be read or is not a JSON
    // object is moved aside to the first free name of settings.json.corrupt, .corrupt.2, ... (never over an
    // earlier one), reported with one error line, and the game starts from defaults; if it cannot be moved it
    // stays, nothing is saved over it, and moving it is tried again at the next save.
    explicit Settings(std::filesystem::path dataDir);

    bool HasKey(const std::string& key) const;
    int GetInt(const std::string& key, int defaultValue = 0) const;
    // Stores the value and writes the file at once (a derived value: later, see Durability); a failed write is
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
    bool SetAside(const std::string& problem);
    void Save(Durability durability = Durability::Durable);

    std::filesystem::path _dataDir;
    std::map<std::string, int> _values;
    std::string _unmovedProblem;  // what is wrong with a file that could not be moved aside yet
    std::function<void()> _beforeRename;
    bool _fileHoldsValues = false;   // the file holds what Save would write: read so, or written, since
    bool _lastWriteDerived = false;  // so a durable set of the same values still flushes them
    bool _derivedHeldBack = false;   // a derived value is set but not yet written
};

}  // namespace engine
