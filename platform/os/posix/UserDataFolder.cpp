#include "platform/os/UserDataFolder.h"

#include <cstdlib>

#include "platform/os/posix/XdgDataFolder.h"

namespace ef::os {

std::optional<std::filesystem::path> userDataFolder(std::string_view application) {
    return posix::xdgDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), application);
}

}  // namespace ef::os
