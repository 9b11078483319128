#include "platform/os/UserDataFolder.h"

#include <cstdlib>

namespace ef {

namespace {

constexpr const char* kFolderName = "edgefall";

bool isAbsolute(const char* path) {
    return path && path[0] == '/';
}

}  // namespace

std::optional<std::filesystem::path> dataDirectoryFrom(const char* xdgDataHome, const char* home) {
    if (isAbsolute(xdgDataHome)) return std::filesystem::path(xdgDataHome) / kFolderName;
    if (isAbsolute(home)) return std::filesystem::path(home) / ".local" / "share" / kFolderName;
    return std::nullopt;
}

std::optional<std::filesystem::path> defaultDataDirectory() {
    return dataDirectoryFrom(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

}  // namespace ef
