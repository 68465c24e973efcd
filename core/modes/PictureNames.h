// The pictures' spoken names, from the word cards' set: each shape is named by the word it is paired with.
#pragma once

#include <string>

namespace engine {
class Engine;
class Sprite;
}  // namespace engine

// The word paired with `picture` in "cardsets/words.json", in `language` (0 English, 1 Portuguese); none when
// the set does not pair it with a word.
std::string PictureName(engine::Engine& engine, const engine::Sprite& picture, int language);
