// Card sets: the pairs free play and the two-player modes deal, read from JSON files under assets/cardsets/.
#pragma once

#include <array>
#include <climits>
#include <string>
#include <vector>

#include "core/ports/GameTexts.h"
#include "engine/Assets.h"

// One side of a pair: a picture, a text, or both (a picture above its word). Texts are given per language
// (index 0 English, 1 Portuguese); a text given once is the same in both. A face may also have a sound of its
// own, which plays as its card turns face up, and a spoken name for a picture with no word on it.
struct CardFace {
    engine::Sprite* picture = nullptr;
    std::array<std::string, 2> text;
    engine::AudioClip* sound = nullptr;
    std::array<std::string, 2> name;

    // The text in `language`; no language reads English.
    const std::string& Text(Idiomas language) const { return text[language == Idiomas::PORTUGUES ? 1 : 0]; }
};

// Two faces that match each other. A pair of two equal faces ("shapes") lists one face twice.
struct CardPair {
    CardFace first, second;
};

// A set as the game offers it: its file ("cardsets/numbers.json"), its name in both languages, its icon and
// at least two pairs. The board matches its cards by the pair's index, never by picture or text. Sets are
// offered by their order (a whole number; none is after every number), then by file name.
struct CardSet {
    std::string file;
    int order = INT_MAX;
    std::array<std::string, 2> name;
    engine::Sprite* icon = nullptr;
    std::vector<CardPair> pairs;

    const std::string& Name(Idiomas language) const { return name[language == Idiomas::PORTUGUES ? 1 : 0]; }
};

// The file's set, or none with one error line naming the file and its first problem: not JSON, no name, an
// icon or a pair's picture that does not load, a face with neither picture nor text, a sound that is missing,
// fewer than two pairs.
//
// A set file:
//   { "name": {"en": "Numbers", "pt": "Números"}, "icon": "sprites/faces/face_03.png", "order": 1,
//     "pairs": [ [ {"text": "3 + 4"}, {"text": "7"} ],
//                [ {"picture": "sprites/faces/face_00.png"}, {"text": {"en": "circle", "pt": "círculo"}} ],
//                [ {"picture": "sprites/faces/face_01.png"} ],
//                [ {"picture": "sprites/instruments/bell.png", "sound": "sounds/instrument_bell.wav",
//                   "name": {"en": "bell", "pt": "sino"}} ] ] }
// A pair is a list of two faces, or of one face that appears on both cards.
bool ReadCardSet(engine::AssetStore& store, const std::string& file, CardSet& set);

// The first problem that refuses the file's set ("the set has 1 pair; a set needs at least 2"), or "" when it
// reads; nothing is logged. The designers' asset check lists it. Read strictly: a sound must also be a WAV
// file with samples (or the web build's Ogg), where the game takes any file that is there.
std::string CardSetProblem(engine::AssetStore& store, const std::string& file);

// Every readable set in `folder` of the assets ("cardsets"), by order then file name; refused files are left
// out, each with its one error line.
std::vector<CardSet> LoadCardSets(engine::AssetStore& store, const std::string& folder = "cardsets");
