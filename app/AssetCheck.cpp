// Checking an assets folder strictly: scenes through the scene loader's listing mode, level definitions
// through their strict reading, card sets as the game reads them.
#include "app/AssetCheck.h"

#include <algorithm>
#include <ostream>

#include "core/MemoryGameSettings.h"
#include "core/modes/CardSet.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/SceneLoader.h"

namespace app {

namespace fs = std::filesystem;

// Reads the assets folder the way the game would and gathers what it finds wrong as lines of text.
// BuildScenes turns scenes/build.json into an ordered list, and JsonFiles walks a folder for the
// rest. CheckAssets joins the two, loads the scenes through an engine made only for the check,
// then reads levels and card sets through that engine's assets. One shared list of problems is
// filled along the way and printed at the end.
std::vector<std::string> BuildScenes(const fs::path& assets, std::string& error) {
    const engine::JsonFile read = engine::ReadJsonFile(assets / "scenes/build.json");
    if (read.fault == engine::JsonFile::Fault::Unreadable) {
        error = (assets / "scenes/build.json").string() + ": not found (is --assets the game's assets folder?)";
        return {};
    }
    const engine::Json& list = read.Value();
    std::vector<std::string> scenes;
    if (list.is_array())
        for (auto& item : list)
            if (item.is_string()) scenes.push_back(item.get<std::string>());
    // An empty list is an error too. With three entries of which one is a number, two strings are
    // kept against a size of three, so the error is set and the list cleared: dropping just the
    // bad entry would shift the build index of the scenes after it.
    if (scenes.empty() || scenes.size() != list.size())
        error = (assets / "scenes/build.json").string() + ": expected a list of scene paths";
    if (scenes.size() != list.size()) scenes.clear();
    return scenes;
}

namespace {

// The JSON files under <assets>/<folder>, as asset paths, sorted.
std::vector<std::string> JsonFiles(const fs::path& assets, const std::string& folder) {
    std::vector<std::string> files;
    std::error_code ec;
    // The error code keeps a missing folder from throwing: the walk is then empty, and one that
    // fails midway keeps the files found so far.
    for (fs::recursive_directory_iterator it(assets / folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".json")
            files.push_back(it->path().lexically_relative(assets).generic_string());
    // Folder order is up to the file system; sorting keeps the report the same on every machine.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

int CheckAssets(const fs::path& assets, const engine::TypeRegistry& types, std::ostream& out) {
    std::vector<std::string> problems;
    std::string error;
    std::vector<std::string> scenes = BuildScenes(assets, error);
    if (!error.empty()) problems.push_back(error);
    // Listed scenes stay first, so their build indexes hold. The list file lies in the same folder
    // but is no scene.
    for (const std::string& scene : JsonFiles(assets, "scenes"))
        if (scene != "scenes/build.json" && std::find(scenes.begin(), scenes.end(), scene) == scenes.end())
            scenes.push_back(scene);

    engine::ManualClock clock;
    engine::EngineConfig config;
    config.assetsRoot = assets;
    config.buildScenes = scenes;
    engine::Engine engine(config, types, clock);
    for (const std::string& scene : scenes) engine::SceneLoader(engine).Load(scene, &problems);

    const std::vector<std::string> levels = JsonFiles(assets, "levels");
    for (const std::string& level : levels)
        for (std::string& problem : MemoryGameSettings::Check(engine.Assets(), level))
            problems.push_back(std::move(problem));

    const std::vector<std::string> sets = JsonFiles(assets, "cardsets");
    for (const std::string& set : sets)
        if (std::string problem = CardSetProblem(engine.Assets(), set); !problem.empty())
            problems.push_back(set + ": " + problem);

    for (const std::string& problem : problems) out << problem << "\n";
    out << problems.size() << (problems.size() == 1 ? " problem" : " problems") << " in " << scenes.size()
        << " scenes, " << levels.size() << " level definitions and " << sets.size() << " card sets under "
        << assets.string() << "\n";
    return static_cast<int>(problems.size());
}

}  // namespace app
