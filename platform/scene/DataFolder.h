#pragma once
// Where the data folder (scenes, prefabs, materials, textures, fonts) is. In order: the folder given on
// the command line (--assets DIR); "data" beside the executable (a copied folder); the installed data
// folder at its place relative to the executable ("../share/edgefall" from "bin" or "games", so an install
// under any prefix or DESTDIR finds its own data); the data folder of the build this executable came from
// (the source tree's data with the fonts beside it, cmake/DataFolder.cmake). A candidate counts only when
// it holds a "scenes" folder.

#include <filesystem>
#include <optional>

#include "platform/core/Result.h"

namespace ef {

// The data folder to use. An override that is not a folder is an error; so is finding none at all.
Result<std::filesystem::path> findDataFolder(
    const std::optional<std::filesystem::path>& override = std::nullopt);
// The same search for an executable in `executableFolder` (empty: only the source tree is tried).
Result<std::filesystem::path> findDataFolderFor(const std::filesystem::path& executableFolder,
                                                const std::optional<std::filesystem::path>& override);

// The folder of the running executable (empty if it cannot be told).
std::filesystem::path executableFolder();

// The installed data folder for an executable in `executableFolder`.
std::filesystem::path installedDataFolder(const std::filesystem::path& executableFolder);

// The data folder of the build this executable came from.
std::filesystem::path buildDataFolder();

}  // namespace ef
