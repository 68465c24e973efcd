// What the back end draws: the UI tree flattened into images, texts and videos, bottom to top.
#pragma once

#include <string>

#include "engine/Math.h"
#include "engine/ui/Ui.h"

namespace engine {

class GameObject;
class Sprite;
class VideoPlayer;

struct DrawItem {
    enum class Kind { Image, Text, Video };
    Kind kind = Kind::Image;
    const GameObject* object = nullptr;
    Rect rect;             // canvas units, top-left origin, before the turn below
    float widthScale = 1;  // cosine of the turn about the vertical axis: 0 edge-on, negative mirrored
    Color color;
    const Sprite* sprite = nullptr;  // Image: none draws a plain rectangle of the colour
    bool preserveAspect = false;
    std::string text;  // Text
    float fontSize = 0;
    TextAlign align = TextAlign::Center;
    bool bold = false;
    bool fit = true;
    const VideoPlayer* video = nullptr;  // Video
    friend bool operator==(const DrawItem& a, const DrawItem& b) = default;
};

}  // namespace engine
