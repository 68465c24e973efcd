// The pictures' spoken names, from the word cards' set (each shape is named by the word it is paired with) and
// from the names the sets give their faces (the instruments of the set played by ear).
#pragma once

#include <string>

struct CardSet;

namespace engine {
class Engine;
class Sprite;
}  // namespace engine

// The word paired with `picture` in "cardsets/words.json", in `language` (0 English, 1 Portuguese); none when
// the set does not pair it with a word.
std::string PictureName(engine::Engine& engine, const engine::Sprite& picture, int language);

// Names each picture of `set` whose face gives a spoken name ("name"), before a game of it is dealt.
void RememberPictureNames(const CardSet& set);
