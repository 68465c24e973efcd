// The data folder's checks before the store starts: the folder made, links to nothing named.
#include "app/DataFolder.h"

#include <optional>
#include <system_error>

#include "engine/JsonFile.h"
#include "engine/Log.h"
#include "engine/Settings.h"

namespace app {

namespace fs = std::filesystem;

bool MakeDataFolder(const fs::path& folder, std::string& error) {
    if (const std::optional<fs::path> target = engine::DanglingLinkTarget(folder)) {
        error = "cannot use the data folder " + folder.string() + ": it is a link to " + target->string() +
                ", which does not exist";
        return false;
    }
    std::error_code ec;
    if (engine::CreateFoldersDurably(folder, ec)) return true;
    error = "cannot use the data folder " + folder.string() + ": " + ec.message();
    return false;
}

}  // namespace app
