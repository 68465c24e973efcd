// Helpers of the SDL tests: dummy drivers, the fixture folder, temporary asset folders and pixel checks.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "platform/sdl/Png.h"
#include "platform/sdl/SdlBackend.h"
#include "support/TestEngine.h"

namespace sdl_testing {

// tests/sdl/fixtures: the smoke scene, a red-and-blue sprite and a short green clip.
std::filesystem::path FixtureRoot();

using testing_support::TempDir;

// Opens the SDL back end on SDL's dummy video and audio drivers (unless the environment names others), for
// the engine types in `types`. Fails the calling test when it cannot.
std::unique_ptr<platform::SdlBackend> OpenBackend(const engine::TypeRegistry& types, std::filesystem::path assetsRoot,
                                                  std::vector<std::string> scenes, platform::SdlOptions options = {},
                                                  std::filesystem::path dataDir = {});

// The pixel of a frame under a canvas point, for a frame of the canvas scaled by `scale` with no bars.
platform::Pixel CanvasPixel(const platform::RgbaImage& image, engine::Vec2 canvasPoint, float scale);

// Within `tolerance` of (r, g, b) in every channel.
bool Near(platform::Pixel p, int r, int g, int b, int tolerance);
std::string Describe(platform::Pixel p);

}  // namespace sdl_testing
