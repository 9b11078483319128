/*
 * Locates the data folder: a folder given by the caller wins, otherwise the first candidate
 * holding scenes/ is taken. The candidates are tried from the executable's surroundings outwards,
 * ending with the build's own folder. Failures come back as an Error and not as an exception from
 * the file checks, which use error codes.
 */
#include "platform/scene/DataFolder.h"

#include <string>
#include <system_error>
#include <vector>

namespace ef {

namespace {

bool holdsScenes(const std::filesystem::path& folder) {
    std::error_code error;
    // An empty folder is refused first, since joined with "scenes" it would mean scenes/ in the
    // working directory.
    return !folder.empty() && std::filesystem::is_directory(folder / "scenes", error);
}

}  // namespace

std::filesystem::path executableFolder() {
    std::error_code error;
    // On Linux this link points to the running executable, whatever the working directory is.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path{} : exe.parent_path();
}

std::filesystem::path installedDataFolder(const std::filesystem::path& executableFolder) {
    // Tidied as text without touching the disk: /opt/bin joined with ../share would become
    // /opt/share.
    return (executableFolder / EDGEFALL_INSTALLED_DATA_DIR).lexically_normal();
}

std::filesystem::path buildDataFolder() {
    return EDGEFALL_BUILD_DATA_DIR;
}

Result<std::filesystem::path> findDataFolder(const std::optional<std::filesystem::path>& override) {
    return findDataFolderFor(executableFolder(), override);
}

Result<std::filesystem::path> findDataFolderFor(const std::filesystem::path& executableFolder,
                                                const std::optional<std::filesystem::path>& override) {
    if (override) {
        std::error_code error;
        // A given folder needs only to exist; it isn't checked for scenes/, and a bad one is an
        // error with no fallback.
        if (!std::filesystem::is_directory(*override, error)) {
            return Error{override->generic_string(), "",
                         "the data folder given with --assets is not a folder"};
        }
        return *override;
    }
    std::vector<std::filesystem::path> candidates;
    if (!executableFolder.empty()) {
        candidates.push_back(executableFolder / "data");
        candidates.push_back(installedDataFolder(executableFolder));
    }
    candidates.push_back(buildDataFolder());
    for (const std::filesystem::path& candidate : candidates) {
        if (holdsScenes(candidate)) return candidate;
    }
    std::string others;
    // Starts at 1 because the first candidate is already the error's own place. With no executable
    // folder there is just one candidate, and the "nor at" part is left out.
    for (std::size_t i = 1; i < candidates.size(); ++i)
        others += (i > 1 ? ", " : "") + candidates[i].generic_string();
    return Error{candidates.front().generic_string(), "",
                 "no data folder (a folder holding scenes/) here" +
                     (others.empty() ? "" : " nor at " + others) + " (give one with --assets DIR)"};
}

}  // namespace ef
