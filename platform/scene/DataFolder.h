#pragma once
// Where the data folder (scenes, prefabs, materials, textures) is: the folder given on the command line
// (--assets DIR), else "data" beside the executable, else the source tree's data folder.

#include <filesystem>
#include <optional>

#include "platform/scene/LoadResult.h"

namespace ef {

// The data folder to use. An override that is not a folder is an error; so is finding none at all.
LoadResult<std::filesystem::path> findDataFolder(const std::optional<std::filesystem::path>& override = std::nullopt);

// The folder of the running executable (empty if it cannot be told).
std::filesystem::path executableFolder();

// The source tree's data folder this build was configured with.
std::filesystem::path sourceDataFolder();

}  // namespace ef
