// Reading the pictures' spoken names out of the word cards' set, once.
#include "core/modes/PictureNames.h"

#include <array>
#include <map>

#include "core/modes/CardSet.h"
#include "engine/Engine.h"

std::string PictureName(engine::Engine& engine, const engine::Sprite& picture, int language) {
    // By the picture's file name: every engine's store loads the same file as another sprite.
    static std::map<std::string, std::array<std::string, 2>> names;
    static bool read = false;
    if (!read) {
        read = true;
        CardSet words;
        if (ReadCardSet(engine.Assets(), "cardsets/words.json", words))
            for (const CardPair& pair : words.pairs)
                if (pair.first.picture && !pair.second.text[0].empty())
                    names[pair.first.picture->File().filename().string()] = pair.second.text;
    }
    const auto found = names.find(picture.File().filename().string());
    return found == names.end() ? std::string() : found->second[language == 1 ? 1 : 0];
}
