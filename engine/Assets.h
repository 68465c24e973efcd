// The asset store: files under the assets folder, loaded once per path, so the same path always yields the
// same object. Paths that leave the assets folder are refused.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

#include "engine/JsonFile.h"

namespace engine {

// A problem with a file the game needs: names the file and what is wrong.
class AssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class AssetStore;

class Asset {
public:
    virtual ~Asset() = default;
    // The path inside the assets folder ("sprites/faces/face_00.png"), as written in scenes and dumps.
    const std::string& Path() const { return _path; }

private:
    friend class AssetStore;
    std::string _path;
};

// A picture; its pixels are read only by a back end that draws. Width and height come from the PNG header.
class Sprite : public Asset {
public:
    // The largest picture the game takes, a side: no sprite is drawn larger than the window, which is at most
    // 4096 points a side, and 4096 is as far as phones' graphics take a texture. Decoded, such a picture is
    // 64 MiB; a header promising more (30000 x 30000 would be 3.6 GB) is refused before anything is allocated.
    static constexpr std::uint32_t kMaxSide = 4096;
    // Why a picture of that many pixels is refused; empty when it is taken.
    static std::string SizeProblem(std::uint32_t width, std::uint32_t height);

    static std::unique_ptr<Sprite> LoadAsset(AssetStore& store, const std::filesystem::path& file);
    int Width() const { return _width; }
    int Height() const { return _height; }
    // The file; empty for a sprite that could not be loaded, which is drawn as a plain box.
    const std::filesystem::path& File() const { return _file; }
    bool Loaded() const { return !_file.empty(); }

private:
    friend class AssetStore;
    std::filesystem::path _file;
    int _width = 0, _height = 0;
};

// A sound effect file (WAV), played by the back end.
class AudioClip : public Asset {
public:
    static std::unique_ptr<AudioClip> LoadAsset(AssetStore& store, const std::filesystem::path& file);
    const std::filesystem::path& File() const { return _file; }

private:
    std::filesystem::path _file;
};

// A video file, decoded by a back end that draws.
class VideoClip : public Asset {
public:
    static std::unique_ptr<VideoClip> LoadAsset(AssetStore& store, const std::filesystem::path& file);
    const std::filesystem::path& File() const { return _file; }

private:
    std::filesystem::path _file;
};

class AssetStore {
public:
    explicit AssetStore(const std::filesystem::path& root);

    const std::filesystem::path& Root() const { return _root; }

    // Whether an asset path is normal already ("sprites/faces/face_00.png"): relative, with no empty, "." or
    // ".." part.
    static bool IsNormal(const std::string& path);
    // The file of an asset path; throws AssetError for an absolute path or one that leaves the folder.
    std::filesystem::path Resolve(const std::string& path) const;

    // The asset at `path`, loaded on first use with T::LoadAsset(store, file). Throws AssetError.
    template <class T>
    T* Load(const std::string& path) {
        static_assert(std::is_base_of_v<Asset, T>);
        const std::string key = Normalize(path);
        if (auto it = _assets.find(key); it != _assets.end()) {
            // Most loads ask again for the kind first loaded: its type says so without a search of the bases.
            Asset* known = it->second.get();
            auto* typed = typeid(*known) == typeid(T) ? static_cast<T*>(known) : dynamic_cast<T*>(known);
            if (!typed) throw AssetError(path + ": already loaded as another kind of asset");
            return typed;
        }
        std::unique_ptr<T> asset = T::LoadAsset(*this, Resolve(key));
        asset->_path = key;
        T* result = asset.get();
        _assets.emplace(key, std::move(asset));
        return result;
    }

    // The stand-in for a sprite that could not be loaded: one per path, with no file, drawn as a plain box, so
    // a scene that names it still loads. Never returned by Load.
    Sprite* Unloadable(const std::string& path);

    // The text of a file under the assets folder; throws AssetError if it cannot be read.
    std::string ReadText(const std::string& path) const;
    // The JSON of a file under the assets folder, or its fault; throws AssetError for a path outside the folder.
    JsonFile ReadJson(const std::string& path) const;

private:
    static std::string Normalize(const std::string& path);
    // Whether a path with its links resolved lies inside the root; whether a folder does (none: unresolvable).
    bool InsideRoot(const std::filesystem::path& resolved) const;
    std::optional<bool> FolderInside(const std::filesystem::path& folder) const;
    std::filesystem::path _root;
    std::unordered_map<std::string, std::unique_ptr<Asset>> _assets;
    std::map<std::string, std::unique_ptr<Sprite>> _unloadable;
    // Whether each folder of assets, its links resolved, lies inside the root (none when it cannot be
    // resolved), so that a folder of many assets is resolved and checked once.
    mutable std::map<std::string, std::optional<bool>> _folderInside;
};

}  // namespace engine
