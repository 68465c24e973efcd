// Registers the engine's own component types under the names scene files use.
#include "engine/Reflection.h"
#include "engine/audio/Audio.h"
#include "engine/ui/Accessible.h"
#include "engine/ui/Focus.h"
#include "engine/ui/Ui.h"
#include "engine/video/Video.h"

namespace engine {

// Ties each component class to the string a scene's "type" entry gives for it. SceneLoader looks
// that string up in its engine's type registry and reports one it can't find as an unknown
// component type, so renaming a string breaks scenes using it.
void RegisterEngineComponents(TypeRegistry& registry) {
    registry.Register<Canvas>("Canvas");
    registry.Register<Image>("Image");
    registry.Register<Button>("Button");
    registry.Register<GridLayout>("GridLayout");
    registry.Register<Text>("Text");
    registry.Register<RichText>("RichText");
    registry.Register<AudioSource>("AudioSource");
    registry.Register<VideoPlayer>("VideoPlayer");
    registry.Register<FocusStart>("FocusStart");
    registry.Register<CancelKey>("CancelKey");
    registry.Register<AccessibleText>("AccessibleText");
}

}  // namespace engine
