// Fuzz target: the stored settings reader on any settings.json, then a write of the level step.
#include <cstddef>
#include <cstdint>
#include <fstream>

#include "engine/Settings.h"
#include "fuzz/FuzzGame.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace fs = std::filesystem;
    const fs::path dir = fuzz::WorkDir() / "data";
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    std::ofstream(dir / "settings.json", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    engine::Settings settings(dir);
    for (const auto& [key, value] : settings.Values()) settings.GetInt(key, value);
    settings.SetInt("CurrentLevel", settings.GetInt("CurrentLevel", 1) + 1);
    engine::Settings again(dir);
    return 0;
}
