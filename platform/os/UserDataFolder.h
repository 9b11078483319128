#pragma once
// Where an application keeps its user's data on this platform.

#include <filesystem>
#include <optional>
#include <string_view>

namespace ef::os {

// The user-data folder of the application `application` ("edgefall"); nothing when the platform gives
// none (on Linux: no usable XDG_DATA_HOME or HOME).
std::optional<std::filesystem::path> userDataFolder(std::string_view application);

}  // namespace ef::os
