// Helpers of the SDL tests.
#include "sdl/SdlTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace sdl_testing {

namespace fs = std::filesystem;

// Built from the path the compiler was given for this source, so the fixtures are read from the
// source tree and not from a copy beside the binary.
fs::path FixtureRoot() { return fs::path(__FILE__).parent_path() / "fixtures"; }

std::unique_ptr<platform::SdlBackend> OpenBackend(const engine::TypeRegistry& types, fs::path assetsRoot,
                                                  std::vector<std::string> scenes, platform::SdlOptions options,
                                                  fs::path dataDir) {
    // The final 0 keeps a driver that is already set, which lets a test name a failing audio
    // driver before calling this. Both must be set before the back end is created.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::EngineConfig config;
    config.assetsRoot = std::move(assetsRoot);
    config.dataDir = std::move(dataDir);
    config.buildScenes = std::move(scenes);
    config.version = "1.2.3";
    std::string error;
    auto backend = platform::SdlBackend::Create(std::move(config), types, options, error);
    // A failure is recorded but does not stop the test, and the null pointer is returned, so
    // callers check it before use.
    EXPECT_TRUE(backend) << error;
    return backend;
}

platform::Pixel CanvasPixel(const platform::RgbaImage& image, engine::Vec2 canvasPoint, float scale) {
    return image.At(static_cast<int>(std::floor(canvasPoint.x * scale)),
                    static_cast<int>(std::floor(canvasPoint.y * scale)));
}

// The tolerance is inclusive and per channel: 12 around 51 accepts 39 to 63. Alpha is not
// compared.
bool Near(platform::Pixel p, int r, int g, int b, int tolerance) {
    return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance && std::abs(p.b - b) <= tolerance;
}

std::string Describe(platform::Pixel p) {
    return "(" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) + ")";
}

}  // namespace sdl_testing
