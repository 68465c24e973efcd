// Whether the player wants less motion on screen: the game's own switch, else the system's preference.
#pragma once

#include "engine/Settings.h"

namespace motion {

// The game's switch, 1 on and 0 off; once set it wins over the system.
inline constexpr const char* kReducedMotionKey = "ReducedMotion";
// The system's preference (the page's prefers-reduced-motion), 1 or 0, which a back end that knows one
// writes at every start. Without either key, full motion.
inline constexpr const char* kSystemReducedMotionKey = "SystemReducedMotion";

// Reduced motion: no shakes, pops, counter pulse or rising gain, and panels fade in place where they would
// slide, over the same time. What the game does, and when, stays the same.
inline bool Reduced(const engine::Settings& settings) {
    if (settings.HasKey(kReducedMotionKey)) return settings.GetInt(kReducedMotionKey) == 1;
    return settings.GetInt(kSystemReducedMotionKey) == 1;
}

}  // namespace motion
