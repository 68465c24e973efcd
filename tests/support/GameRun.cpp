// Running the game executable on scripts.
#include "support/GameRun.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace testing_support {

namespace {
// Drives the game executable as a separate process and turns what it leaves behind into values
// that tests can compare. Run writes the settings and script, then starts the program through the
// shell in a private work folder; Dump and the lookups read its JSON afterwards, and Faces with
// PlayPerfectly turn a dump of the deal into script lines for a later run. A file that cannot be
// read gives empty text, which Dump then fails to parse.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
}  // namespace

GameRun::GameRun() : _binary(MEMORY_GAME_BINARY) {}

int GameRun::Run(const std::string& script, const std::string& settings, int seed, const std::string& options) {
    // The unnamed stream closes at the end of the statement, so the file is complete before the
    // game starts.
    if (!settings.empty()) std::ofstream(_data.Path() / "settings.json") << settings;
    std::ofstream(_work.Path() / "run.txt") << script;
    const std::string command = "cd '" + _work.Path().string() + "' && '" + _binary + "' " + options + " --seed " +
                                std::to_string(seed) + " --data-dir '" + _data.Path().string() +
                                "' --script run.txt > log.txt 2>&1";
    return std::system(command.c_str());
}

engine::Json GameRun::Dump(const std::string& name) const { return engine::Json::parse(ReadAll(_work.Path() / name)); }

std::string GameRun::WorkFile(const std::string& name) const { return ReadAll(_work.Path() / name); }

std::string GameRun::DataFile(const std::string& name) const { return ReadAll(_data.Path() / name); }

const engine::Json* GameRun::Object(const engine::Json& dump, const std::string& path) {
    for (auto& object : dump["objects"])
        if (object["path"] == path) return &object;
    return nullptr;
}

const engine::Json& GameRun::Component(const engine::Json& dump, const std::string& path, const std::string& type) {
    // A static null lets a reference be returned when nothing matches; other results point into
    // the dump, which must outlive them.
    static const engine::Json none;
    const engine::Json* object = Object(dump, path);
    return object && (*object)["components"].contains(type) ? (*object)["components"][type] : none;
}

const engine::Json* GameRun::FindComponent(const engine::Json& dump, const std::string& type) {
    for (auto& object : dump["objects"])
        if (object["components"].contains(type)) return &object["components"][type];
    return nullptr;
}

std::vector<std::string> GameRun::Faces(const engine::Json& dump) {
    std::vector<std::string> faces;
    for (auto& path : Component(dump, "Canvas/Gameplay/Board", "MemoryGameBoard")["_cardsOnBoard"])
        faces.push_back(Component(dump, path, "MemoryGameCard")["_frontSprite"]);
    return faces;
}

std::string GameRun::Turn(int first, int second) {
    return "tap-card " + std::to_string(first) + "\ntap-card " + std::to_string(second) + "\nwait 1\n";
}

std::string GameRun::PlayPerfectly(const engine::Json& deal) {
    std::string script;
    std::map<std::string, int> open;
    const std::vector<std::string> faces = Faces(deal);
    // A face's second sighting completes a turn with its first: faces A, B, A, B give the turns 0
    // 2 and 1 3. Erasing the entry lets a face with four cards form two pairs.
    for (int i = 0; i < static_cast<int>(faces.size()); ++i) {
        auto it = open.find(faces[i]);
        if (it == open.end()) {
            open[faces[i]] = i;
            continue;
        }
        script += Turn(it->second, i);
        open.erase(it);
    }
    return script;
}

}  // namespace testing_support
