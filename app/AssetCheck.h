// The designers' check of an assets folder: every scene and level definition read strictly.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Reflection.h"

namespace app {

// The scenes of <assets>/scenes/build.json by build index; none, with `error` set, when the list cannot be read.
std::vector<std::string> BuildScenes(const std::filesystem::path& assets, std::string& error);

// Reads every scene (those of build.json in build order, then any other under scenes/) and every level
// definition under levels/ strictly, and writes one line a problem: an unknown key, a wrong type, an
// out-of-range value, a mode outside its enumeration, a missing sprite or file, a short level list, each with
// its file and field. Ends with one summary line. Returns the number of problems.
int CheckAssets(const std::filesystem::path& assets, const engine::TypeRegistry& types, std::ostream& out);

}  // namespace app
