// Asset paths, the PNG header read for sprite sizes (once per process for a file left as it is), and loading of
// the engine's own asset kinds.
#include "engine/Assets.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace engine {

namespace fs = std::filesystem;

AssetStore::AssetStore(const fs::path& root) : _root(fs::weakly_canonical(root)) {}

bool AssetStore::IsNormal(const std::string& path) {
    bool normal = !path.empty() && path.front() != '/' && path.back() != '/';
    for (std::size_t start = 0; normal && start < path.size();) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part(path.data() + start, end - start);
        normal = !part.empty() && part != "." && part != "..";
        start = end + 1;
    }
    return normal;
}

std::string AssetStore::Normalize(const std::string& path) {
    return IsNormal(path) ? path : fs::path(path).lexically_normal().generic_string();
}

fs::path AssetStore::Resolve(const std::string& path) const {
    if (path.empty()) throw AssetError("empty asset path");
    fs::path full;
    if (IsNormal(path) && !_root.empty() && !_root.native().ends_with('/')) {
        full = _root.native() + '/' + path;  // the same path as _root / path, without taking it apart first
    } else {
        const fs::path relative(path);
        if (relative.is_absolute()) throw AssetError(path + ": asset paths are relative to the assets folder");
        const fs::path normal = relative.lexically_normal();
        if (normal.empty() || *normal.begin() == "..") throw AssetError(path + ": leaves the assets folder");
        full = _root / normal;
    }
    // A link inside the folder must not lead outside it either. The folder's links are resolved and checked
    // once per folder (a name in a folder inside the root is inside it too); a file that is a link itself
    // is resolved on its own. What cannot be resolved is left for the reading to find missing.
    std::optional<bool> verdict;
    if (std::error_code notFound; fs::is_symlink(full, notFound)) {
        std::error_code ec;
        const fs::path canonical = fs::weakly_canonical(full, ec);
        if (!ec) verdict = InsideRoot(canonical);
    } else {
        const std::string& name = full.native();
        auto [folder, added] = _folderInside.try_emplace(name.substr(0, name.rfind('/')));  // its parent's path
        if (added) folder->second = FolderInside(folder->first);
        verdict = folder->second;
    }
    if (verdict == false) throw AssetError(path + ": leaves the assets folder");
    return full;
}

// The root is resolved already: a folder below it with no link on the way there is inside it as it is, so only
// the parts below the root are looked at, and a folder with a link is resolved whole.
std::optional<bool> AssetStore::FolderInside(const fs::path& folder) const {
    fs::path at = _root;
    for (const fs::path& part : folder.lexically_relative(_root)) {
        at /= part;
        std::error_code ec;
        const fs::file_status status = fs::symlink_status(at, ec);
        if (!fs::exists(status)) return true;  // nothing further down exists, so no link can lead out
        if (!fs::is_symlink(status)) continue;
        const fs::path canonical = fs::weakly_canonical(folder, ec);
        if (ec || canonical.empty()) return std::nullopt;
        return InsideRoot(canonical);
    }
    return true;
}

bool AssetStore::InsideRoot(const fs::path& resolved) const {
    const fs::path rel = resolved.lexically_relative(_root);
    return !rel.empty() && *rel.begin() != "..";
}

std::string AssetStore::ReadText(const std::string& path) const {
    std::optional<std::string> text = ReadTextFile(Resolve(path));
    if (!text) throw AssetError(path + ": file not found or unreadable");
    return std::move(*text);
}

JsonFile AssetStore::ReadJson(const std::string& path) const { return ReadJsonFile(Resolve(path)); }

Sprite* AssetStore::Unloadable(const std::string& path) {
    const std::string key = Normalize(path);
    std::unique_ptr<Sprite>& sprite = _unloadable[key];
    if (!sprite) {
        sprite = std::make_unique<Sprite>();
        sprite->_path = key;
    }
    return sprite.get();
}

namespace {

// "not found", or for a link to nothing, where it leads.
[[noreturn]] void NotFound(const fs::path& file, const std::string& kind) {
    std::error_code ec;
    if (fs::is_symlink(file, ec) && !fs::exists(file, ec))
        throw AssetError(file.string() + ": " + kind + " file not found (a link to " +
                         fs::read_symlink(file, ec).string() + ", which does not exist)");
    throw AssetError(file.string() + ": " + kind + " file not found");
}

void RequireFile(const fs::path& file, const std::string& kind) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) NotFound(file, kind);
}

}  // namespace

std::string Sprite::SizeProblem(std::uint32_t width, std::uint32_t height) {
    if (width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide) return {};
    return "the picture is " + std::to_string(width) + " x " + std::to_string(height) +
           " pixels; the game takes 1 to " + std::to_string(kMaxSide) + " a side";
}

namespace {

// The sizes of the pictures read so far, by file, for as long as each file keeps its version: a process that
// starts game after game reads each header once.
struct KnownSize {
    FileVersion version;
    int width = 0, height = 0;
};
std::mutex gSizesLock;
std::unordered_map<std::string, KnownSize> gSizes;

}  // namespace

// The header is read through the file opened once: its status says whether it is a regular file (a folder, a
// pipe or a device is no sprite, and a pipe is not waited on), and only the header's 24 bytes are read.
std::unique_ptr<Sprite> Sprite::LoadAsset(AssetStore&, const fs::path& file) {
    auto sprite = std::make_unique<Sprite>();
    sprite->_file = file;
    std::optional<FileVersion> version = RegularFileVersion(file);
    if (version && !version->Settled()) version.reset();  // changed just now: it may change again unseen
    if (version) {
        const std::lock_guard<std::mutex> hold(gSizesLock);
        if (auto it = gSizes.find(file.native()); it != gSizes.end() && it->second.version == *version) {
            sprite->_width = it->second.width;
            sprite->_height = it->second.height;
            return sprite;
        }
    }
    const int in = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (in < 0) RequireFile(file, "sprite");  // one that is there but cannot be opened is no PNG file
    struct stat info {};
    const bool regular = in < 0 || (::fstat(in, &info) == 0 && S_ISREG(info.st_mode));
    std::array<unsigned char, 24> header{};
    const ssize_t got = in >= 0 && regular ? ::pread(in, header.data(), header.size(), 0) : 0;
    if (in >= 0) ::close(in);
    if (!regular) NotFound(file, "sprite");
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (got < static_cast<ssize_t>(header.size()) ||
        !std::equal(std::begin(kSignature), std::end(kSignature), header.begin()))
        throw AssetError(file.string() + ": not a PNG file");
    auto be32 = [&](int at) {
        return std::uint32_t{header[at]} << 24 | std::uint32_t{header[at + 1]} << 16 |
               std::uint32_t{header[at + 2]} << 8 | header[at + 3];
    };
    const std::uint32_t width = be32(16), height = be32(20);
    if (const std::string problem = Sprite::SizeProblem(width, height); !problem.empty())
        throw AssetError(file.string() + ": " + problem);
    sprite->_width = static_cast<int>(width);
    sprite->_height = static_cast<int>(height);
    if (version) {
        const std::lock_guard<std::mutex> hold(gSizesLock);
        gSizes.insert_or_assign(file.native(), KnownSize{*version, sprite->_width, sprite->_height});
    }
    return sprite;
}

std::unique_ptr<AudioClip> AudioClip::LoadAsset(AssetStore&, const fs::path& file) {
    RequireFile(file, "sound");
    auto clip = std::make_unique<AudioClip>();
    clip->_file = file;
    return clip;
}

std::unique_ptr<VideoClip> VideoClip::LoadAsset(AssetStore&, const fs::path& file) {
    RequireFile(file, "video");
    auto clip = std::make_unique<VideoClip>();
    clip->_file = file;
    return clip;
}

}  // namespace engine
