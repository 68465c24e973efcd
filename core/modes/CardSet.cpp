// Reading card set files: the name, the icon and the pairs, each picture loaded, every problem refusing the set
// with one line that names the file.
#include "core/modes/CardSet.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/JsonFile.h"
#include "engine/Log.h"

namespace {

using Json = nlohmann::json;

// A problem that refuses the set; the message says where in the file.
struct Refused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Turns the JSON files of a folder into card sets, each taken whole or left out. LoadCardSets
// lists the files and hands them one by one to ReadCardSet, whose helper Read checks the fields in
// turn and converts them through Texts, Picture and Face. These throw Refused with the place of
// the problem; ReadCardSet catches it, logs it and returns false, so a refused file does not stop
// the others.
std::array<std::string, 2> Texts(const Json& j, const std::string& where) {
    if (j.is_string()) return {j.get<std::string>(), j.get<std::string>()};
    // Indexing a const Json with a missing key is undefined, so contains has to be tested first.
    if (j.is_object() && j.contains("en") && j.contains("pt") && j["en"].is_string() && j["pt"].is_string() &&
        !j["en"].get<std::string>().empty() && !j["pt"].get<std::string>().empty())
        return {j["en"].get<std::string>(), j["pt"].get<std::string>()};
    throw Refused(where + " needs a text, or \"en\" and \"pt\" texts");
}

engine::Sprite* Picture(engine::AssetStore& store, const Json& j, const std::string& where) {
    if (!j.is_string()) throw Refused(where + " is not a picture path");
    // A loading failure is turned into Refused, the only exception ReadCardSet catches.
    try {
        return store.Load<engine::Sprite>(j.get<std::string>());
    } catch (const std::exception&) {
        throw Refused(where + " names a missing picture " + j.get<std::string>());
    }
}

std::uint32_t Le32(const std::string& bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 4; i-- > 0;) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

// Whether the file holds a sound the mixer plays: a WAV (RIFF, WAVE, a format chunk and samples) or, as the
// web build ships the sounds under their own names, an Ogg stream.
bool IsSoundFile(const std::filesystem::path& file) {
    const std::optional<std::string> bytes = engine::ReadTextFile(file);
    if (!bytes) return false;
    const std::string& b = *bytes;
    if (b.compare(0, 4, "OggS") == 0) return true;
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return false;
    bool format = false;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::uint32_t size = Le32(b, at + 4);
        if (b.compare(at, 4, "fmt ") == 0) format = size >= 16;
        if (b.compare(at, 4, "data") == 0) return format && size > 0 && at + 8 < b.size();
        if (size >= b.size() - at - 8) break;  // a chunk that runs past the end: no samples after it
        at += 8 + static_cast<std::size_t>(size) + (size & 1);
    }
    return false;
}

// How a set is read: the game takes a sound file that is there (the mixer says once if it cannot play it, and
// the card turns silent); the designers' check reads each sound too, as it reads level definitions strictly.
enum class Reading { Game, Strict };

engine::AudioClip* Sound(engine::AssetStore& store, const Json& j, const std::string& where, Reading reading) {
    if (!j.is_string()) throw Refused(where + " is not a sound path");
    const std::string path = j.get<std::string>();
    engine::AudioClip* clip = nullptr;
    try {
        clip = store.Load<engine::AudioClip>(path);
    } catch (const std::exception&) {
        throw Refused(where + " names a missing sound " + path);
    }
    if (reading == Reading::Strict && !IsSoundFile(clip->File()))
        throw Refused(where + " names a sound " + path + " that is not a WAV file");
    return clip;
}

CardFace Face(engine::AssetStore& store, const Json& j, const std::string& where, Reading reading) {
    if (!j.is_object()) throw Refused(where + " is not a face");
    CardFace face;
    if (j.contains("picture")) face.picture = Picture(store, j["picture"], where);
    if (j.contains("text")) face.text = Texts(j["text"], where);
    if (j.contains("sound")) face.sound = Sound(store, j["sound"], where, reading);
    if (j.contains("name")) face.name = Texts(j["name"], where + "'s name");
    if (!face.picture && face.text[0].empty()) throw Refused(where + " has neither a picture nor a text");
    return face;
}

CardSet Read(engine::AssetStore& store, const std::string& file, Reading reading) {
    engine::JsonFile read;
    try {
        read = store.ReadJson(file);
    } catch (const std::exception&) {
        throw Refused("the file cannot be read");
    }
    if (read.fault == engine::JsonFile::Fault::Unreadable) throw Refused("the file cannot be read");
    const Json& j = read.Value();
    if (!j.is_object()) throw Refused("the file is not a JSON object");
    CardSet set;
    set.file = file;
    if (!j.contains("name")) throw Refused("the set has no name");
    set.name = Texts(j["name"], "the name");
    if (!j.contains("icon")) throw Refused("the set has no icon");
    set.icon = Picture(store, j["icon"], "the icon");
    if (j.contains("order")) {
        if (!j["order"].is_number_integer()) throw Refused("the order is not a whole number");
        set.order = j["order"].get<int>();
    }
    if (!j.contains("pairs") || !j["pairs"].is_array()) throw Refused("the set has no list of pairs");
    const Json& pairs = j["pairs"];
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const std::string where = "pair " + std::to_string(i + 1);
        const Json& pair = pairs[i];
        if (!pair.is_array() || pair.empty() || pair.size() > 2) throw Refused(where + " is not one or two faces");
        CardPair cards;
        cards.first = Face(store, pair[0], where, reading);
        cards.second = pair.size() == 2 ? Face(store, pair[1], where, reading) : cards.first;
        set.pairs.push_back(cards);
    }
    if (set.pairs.size() < 2)
        throw Refused("the set has " + std::to_string(set.pairs.size()) + (set.pairs.size() == 1 ? " pair" : " pairs") +
                      "; a set needs at least 2");
    return set;
}

}  // namespace

namespace {

std::string TryRead(engine::AssetStore& store, const std::string& file, CardSet& set, Reading reading) {
    try {
        set = Read(store, file, reading);
        return "";
    } catch (const Refused& refused) {
        return refused.what();
    }
}

}  // namespace

bool ReadCardSet(engine::AssetStore& store, const std::string& file, CardSet& set) {
    const std::string problem = TryRead(store, file, set, Reading::Game);
    if (problem.empty()) return true;
    engine::Log::Error("Card set " + file + " refused: " + problem);
    return false;
}

std::string CardSetProblem(engine::AssetStore& store, const std::string& file) {
    CardSet set;
    return TryRead(store, file, set, Reading::Strict);
}

std::vector<CardSet> LoadCardSets(engine::AssetStore& store, const std::string& folder) {
    std::vector<std::string> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(store.Root() / folder, error))
        if (entry.path().extension() == ".json") files.push_back(folder + "/" + entry.path().filename().string());
    std::sort(files.begin(), files.end());
    std::vector<CardSet> sets;
    for (const std::string& file : files) {
        CardSet set;
        if (ReadCardSet(store, file, set)) sets.push_back(std::move(set));
    }
    // The player's choice is stored by its place in this list, so a new set without an order goes last.
    std::stable_sort(sets.begin(), sets.end(), [](const CardSet& a, const CardSet& b) { return a.order < b.order; });
    return sets;
}
