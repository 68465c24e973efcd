// An assets folder made by a test in a temporary directory: level files, scenes and copies of real sprites.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "support/TestEngine.h"

namespace testing_support {

class TempAssets {
public:
    const std::filesystem::path& Root() const { return _dir.Path(); }

    void Write(const std::string& path, const std::string& text) const {
        const std::filesystem::path file = Root() / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    // Copies a sprite of the game's assets ("sprites/faces/face_00.png") to the same path here.
    void CopyGameSprite(const std::string& path) const {
        const std::filesystem::path file = Root() / path;
        std::filesystem::create_directories(file.parent_path());
        std::filesystem::copy_file(std::filesystem::path(MEMORY_GAME_ASSETS_DIR) / path, file,
                                   std::filesystem::copy_options::overwrite_existing);
    }

private:
    TempDir _dir;
};

}  // namespace testing_support
