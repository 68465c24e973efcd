// Reading the pictures' spoken names out of the word cards' set, once, and taking those the sets give.
#include "core/modes/PictureNames.h"

#include <array>
#include <map>

#include "core/modes/CardSet.h"
#include "engine/Engine.h"

namespace {

// By the picture's file name: every engine's store loads the same file as another sprite.
std::map<std::string, std::array<std::string, 2>>& Names() {
    static std::map<std::string, std::array<std::string, 2>> names;
    return names;
}

void Remember(const CardFace& face) {
    if (face.picture && !face.name[0].empty()) Names()[face.picture->File().filename().string()] = face.name;
}

}  // namespace

std::string PictureName(engine::Engine& engine, const engine::Sprite& picture, int language) {
    static bool read = false;
    if (!read) {
        read = true;
        CardSet words;
        if (ReadCardSet(engine.Assets(), "cardsets/words.json", words))
            for (const CardPair& pair : words.pairs)
                if (pair.first.picture && !pair.second.text[0].empty())
                    Names().emplace(pair.first.picture->File().filename().string(), pair.second.text);
    }
    const auto found = Names().find(picture.File().filename().string());
    return found == Names().end() ? std::string() : found->second[language == 1 ? 1 : 0];
}

void RememberPictureNames(const CardSet& set) {
    for (const CardPair& pair : set.pairs) {
        Remember(pair.first);
        Remember(pair.second);
    }
}
