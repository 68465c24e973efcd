// Builds scene objects from a scene file (JSON under assets/scenes/): objects, their rectangles and
// components, with every field read through the component type's field list.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Reflection.h"

namespace engine {

class Engine;

// A scene that cannot be loaded: the message names the file, the object, and what is wrong.
class SceneError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Scene file:
//   {"objects": [ OBJECT, ... ]}
//   OBJECT = {"name": "Menu", "active": true, "persistent": false,
//             "rect": {"anchorMin": [x, y], "anchorMax": [x, y], "anchor": [x, y], "stretch": true,
//                      "pivot": [x, y], "position": [x, y], "size": [w, h],
//                      "wide": {RECT KEYS}},   (on a wide canvas: this rect with the keys named replaced)
//             "position": [x, y, z], "rotation": [x, y, z] (degrees),
//             "components": [{"type": "Image", "enabled": true, FIELD: VALUE, ...}],
//             "children": [ OBJECT, ... ]}
// References are object paths from the scene root ("Canvas/Menu/Play"); assets are paths under assets/.
// A button's "onClick" and a component's bound event (e.g. "AoFecharRewarded") are lists of calls:
//   {"target": "Canvas/Game", "component": "AudioController", "operation": "AlterarAudio", "argument": 1}
class SceneLoader {
public:
    explicit SceneLoader(Engine& engine) : _engine(engine) {}
    // Objects not yet activated; references may also name objects the engine already holds (kept across loads).
    // The first problem throws SceneError. With `problems`, the designers' check: every problem is added there
    // instead (with those the game passes over, such as a level definition that cannot be read), and what
    // can be read is built.
    std::vector<std::unique_ptr<GameObject>> Load(const std::string& sceneAsset,
                                                  std::vector<std::string>* problems = nullptr);

private:
    Engine& _engine;
};

}  // namespace engine
