/*
 * Picks the per-user data folder from two environment values by building a path only, without
 * touching the disk, so the folder may not exist yet.
 */
#include "platform/os/UserDataFolder.h"

#include <cstdlib>

#include "platform/os/posix/XdgDataFolder.h"

namespace ef::os {

namespace posix {

namespace {

bool isAbsolute(const char* path) {
    // Rejects an unset variable (null) and an empty one, whose first character is the terminator.
    return path && path[0] == '/';
}

}  // namespace

std::optional<std::filesystem::path> xdgDataFolder(const char* xdgDataHome, const char* home,
                                                   std::string_view application) {
    // `application` has to be relative: operator/ drops the left side when the right is absolute.
    if (isAbsolute(xdgDataHome)) return std::filesystem::path(xdgDataHome) / application;
    if (isAbsolute(home)) return std::filesystem::path(home) / ".local" / "share" / application;
    return std::nullopt;
}

}  // namespace posix

std::optional<std::filesystem::path> userDataFolder(std::string_view application) {
    return posix::xdgDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), application);
}

}  // namespace ef::os
