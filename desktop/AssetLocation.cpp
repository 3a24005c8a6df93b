/*
 * Picks the folder or archive that the game's data is read from. The candidates are either the one
 * given or a folder worked out from the running program's own path; they are opened in turn and
 * probed for known asset names, and the first with a hit wins. The list of candidates stays in the
 * result, so the error message can name them when none fits.
 */
#include "desktop/AssetLocation.h"

#include <filesystem>

#include "engine/core/Resources.h"
#include "game/app/AssetManifest.h"

namespace fs = std::filesystem;

namespace {

// The folder the running program's file is in; empty when the system does not say.
fs::path programFolder()
{
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : self.parent_path();
}

} // namespace

std::vector<std::string> defaultAssetFolders()
{
    const fs::path folder = programFolder();
    if (folder.empty()) {
        return {};
    }
    // A program at /opt/game/bin/tumblecove has the folder /opt/game/bin, whose parent leads to
    // /opt/game/share/tumblecove.
    return {(folder.parent_path() / "share" / "tumblecove").string()};
}

bool holdsGameData(const std::string& folder)
{
    std::string error;
    auto source = engine::openAssetSource(folder, error);
    if (source == nullptr) {
        return false;
    }
    engine::Resources resources(std::move(source));
    resources.setSearchPaths({"2x"});
    for (const std::string& name : assetNames()) {
        if (!resources.locate(name).empty()) {
            return true;
        }
    }
    return false;
}

AssetLocation locateAssets(const std::string& given)
{
    AssetLocation location;
    // A given folder replaces the default one; there is no falling back when it holds no data.
    location.lookedIn = given.empty() ? defaultAssetFolders() : std::vector<std::string>{given};
    for (const std::string& folder : location.lookedIn) {
        if (holdsGameData(folder)) {
            location.folder = folder;
            break;
        }
    }
    return location;
}

std::string assetsNotFoundMessage(const AssetLocation& location)
{
    std::string folders;
    for (const std::string& folder : location.lookedIn) {
        folders += (folders.empty() ? "" : ", ") + folder;
    }
    if (folders.empty()) {
        folders = "nowhere: the program's own folder is unknown";
    }
    return "game data not found (looked in " + folders + "); use --assets DIR";
}
