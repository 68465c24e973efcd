// The data folder made ready before the game stores anything in it, with a link in the way that leads nowhere named.
#pragma once

#include <filesystem>
#include <string>

namespace app {

// Makes the data folder and any missing folder above it, or says why it cannot in `error`: a folder name that is
// a link to a folder that does not exist (a drive not mounted) is said to be one, and nothing is made through it.
bool MakeDataFolder(const std::filesystem::path& folder, std::string& error);

}  // namespace app
