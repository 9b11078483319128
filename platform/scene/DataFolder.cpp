#include "platform/scene/DataFolder.h"

#include <system_error>

namespace ef {

std::filesystem::path executableFolder() {
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path{} : exe.parent_path();
}

std::filesystem::path sourceDataFolder() { return EDGEFALL_SOURCE_DATA_DIR; }

LoadResult<std::filesystem::path> findDataFolder(const std::optional<std::filesystem::path>& override) {
    std::error_code error;
    if (override) {
        if (!std::filesystem::is_directory(*override, error)) {
            return LoadError{override->generic_string(), "", "the data folder given with --assets is not a folder"};
        }
        return *override;
    }
    const std::filesystem::path besideExecutable = executableFolder() / "data";
    if (!executableFolder().empty() && std::filesystem::is_directory(besideExecutable / "scenes", error)) {
        return besideExecutable;
    }
    const std::filesystem::path source = sourceDataFolder();
    if (std::filesystem::is_directory(source, error)) return source;
    return LoadError{besideExecutable.generic_string(), "",
                     "no data folder here nor at " + source.generic_string() + " (give one with --assets DIR)"};
}

}  // namespace ef
