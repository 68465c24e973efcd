// The game's scenes by their index in the build list (assets/scenes/build.json).
#pragma once

enum class Cenas : int {
    SPLASH = 0,       // the splash video, the first scene the app loads
    GAME = 1,         // the game
    _ultimaChave = 2  // one past the last scene
};
