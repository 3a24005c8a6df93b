#pragma once

#include <optional>
#include <string>
#include <vector>

/// Where the game's data is: the folder (or zip archive, "ARCHIVE" or "ARCHIVE!FOLDER") given
/// with --assets, else `../share/tumblecove` beside the program itself (an installed tree, a moved one, or the build tree, whose
/// `share/tumblecove` points at the repository's asset pack). A folder counts only when it
/// holds at least one file the game asks for, so an empty or wrong folder is not taken for
/// the game's data.
struct AssetLocation {
    /// The folder found, or none.
    std::optional<std::string> folder;
    /// Every folder looked at, in order (for the error message).
    std::vector<std::string> lookedIn;
};

/// Finds the game's data; `given` is the --assets value (empty when none was given).
AssetLocation locateAssets(const std::string& given);

/// The folders the program looks in when no --assets is given.
std::vector<std::string> defaultAssetFolders();

/// True when `folder` (or an archive) holds at least one of the game's asset files.
bool holdsGameData(const std::string& folder);

/// "game data not found (looked in A, B); use --assets DIR"
std::string assetsNotFoundMessage(const AssetLocation& location);
