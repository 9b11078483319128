/*
 * Resolves Linux's /proc/self/exe link and drops the program's name, giving an empty path on
 * failure.
 */
#include "platform/os/ExecutableFolder.h"

#include <system_error>

namespace ef::os {

std::filesystem::path executableFolder() {
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path{} : exe.parent_path();
}

}  // namespace ef::os
