#pragma once
// What the player's stores (PrefStore, SettingsStore) share about their files: reading one whole, and
// setting a damaged one aside so that a fresh store never overwrites what it could not read.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Result.h"

namespace ef {

class DurableWriter;

// A store file's text, or nothing when there is no file; an error (without the file's name) when the
// file exists but cannot be used: not a readable regular file, or longer than `longest` bytes (which
// are then not read).
Result<std::optional<std::string>> readStoreFile(const std::filesystem::path& file, std::size_t longest);

// Where a store's file is, and whether the store may write it.
struct StoreFolder {
    std::filesystem::path file;
    bool writable = true;  // false while another running copy holds the folder: the file is only read
};

// Makes `folder` (created if missing and claimed through `writer`) the home of the store file `fileName`
// and clears away a temporary file left by a save that was cut short. Nothing, with a warning naming
// `owner` and saying that `what` ("progress", "the settings") stays in memory, when the folder cannot be
// used; a folder that is not writable, with a warning that `what` is read without saving, when another
// running copy holds it.
std::optional<StoreFolder> openStoreFolder(DurableWriter& writer, std::string_view owner,
                                           const std::filesystem::path& folder, std::string_view fileName,
                                           std::string_view what);

// Takes the writer's report on a store file and warns of each failed save, naming `owner`. True when the
// store's changes count as unsaved again: the newest save failed and no newer one is on its way.
bool takeSaveReport(DurableWriter& writer, std::string_view owner, const std::filesystem::path& file);

// Moves a damaged file to the first free `NAME.damaged-N` (N from 1) and warns, naming `owner`, the file,
// `problem` and where the file went: "OWNER: FILE PROBLEM; kept as FILE.damaged-1; starting from defaults".
void setDamagedFileAside(std::string_view owner, const std::filesystem::path& file,
                         const std::string& problem);
// Warns of a damaged file that a store may not move (another running copy holds its folder):
// "OWNER: FILE PROBLEM; left in place, as another running copy holds the folder; starting from defaults".
void reportDamagedFileLeftInPlace(std::string_view owner, const std::filesystem::path& file,
                                  const std::string& problem);

}  // namespace ef
