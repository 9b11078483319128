#pragma once
// Where the player's data (the preference store) lives on a desktop.

#include <filesystem>
#include <optional>

namespace ef {

// The data folder from the given environment values (either may be null): `xdgDataHome`/edgefall when it
// is an absolute path (relative ones are ignored, as the XDG rules ask), else `home`/.local/share/edgefall;
// nothing when neither gives an absolute path.
std::optional<std::filesystem::path> dataDirectoryFrom(const char* xdgDataHome, const char* home);
// The data folder from this process's XDG_DATA_HOME and HOME.
std::optional<std::filesystem::path> defaultDataDirectory();

}  // namespace ef
