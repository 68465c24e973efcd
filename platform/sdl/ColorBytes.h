// A draw item's colour in the bytes SDL draws with, and what of it counts as opaque or invisible.
#pragma once

#include <cmath>
#include <cstdint>

#include "engine/Math.h"

namespace platform {

inline std::uint8_t Byte(float unit) { return static_cast<std::uint8_t>(std::lround(engine::Clamp01(unit) * 255)); }

// Drawn fully opaque: what a fade ends at, a hair under 1, is as opaque as 1.
inline bool Solid(const engine::Color& color) { return Byte(color.a) == 255; }
inline bool Invisible(const engine::Color& color) { return Byte(color.a) == 0; }

}  // namespace platform
