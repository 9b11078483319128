#include "platform/os/ExecutableFolder.h"

#include "platform/os/web/PageFunctions.h"

namespace ef::os {

// The folder of the program's .js file under node (/proc/self/exe would be node itself); the root of a
// page's file system, where the page puts its data.
std::filesystem::path executableFolder() {
    return web::pathFrom(ef_program_folder);
}

}  // namespace ef::os
