#include "platform/os/UserDataFolder.h"

#include <cstdlib>

#include "platform/os/posix/XdgDataFolder.h"
#include "platform/os/web/PageFunctions.h"

namespace ef::os {

// In a page, a folder of the storage the page restored before main (BrowserSystem.js); under node the
// machine's, by the XDG rule (node's environment is the program's).
std::optional<std::filesystem::path> userDataFolder(std::string_view application) {
    const std::string pageFolder = web::pathFrom(ef_page_storage_folder);
    if (!pageFolder.empty()) return std::filesystem::path(pageFolder) / application;
    return posix::xdgDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), application);
}

}  // namespace ef::os
