#pragma once
// The XDG rule for the user-data folder, from the environment's values, apart so that tests can give it
// any values.

#include <filesystem>
#include <optional>
#include <string_view>

namespace ef::os::posix {

// `xdgDataHome`/APPLICATION when it is an absolute path (relative ones are ignored, as the XDG rules ask),
// else `home`/.local/share/APPLICATION; nothing when neither gives an absolute path. Either may be null.
std::optional<std::filesystem::path> xdgDataFolder(const char* xdgDataHome, const char* home,
                                                   std::string_view application);

}  // namespace ef::os::posix
