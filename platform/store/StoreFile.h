#pragma once
// What the player's stores (PrefStore, SettingsStore) share about their files: reading one whole, and
// setting a damaged one aside so that a fresh store never overwrites what it could not read.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Result.h"

namespace ef {

// A store file's text, or nothing when there is no file; an error (without the file's name) when the
// file exists but cannot be used: not a readable regular file, or longer than `longest` bytes (which
// are then not read).
Result<std::optional<std::string>> readStoreFile(const std::filesystem::path& file, std::size_t longest);

// Makes `folder` (created if missing) the home of the store file `fileName` and clears away a temporary
// file left by a save that was cut short. The file's path, or nothing with a warning naming `owner` and
// saying that `what` stays in memory ("progress", "settings") when the folder cannot be used.
std::optional<std::filesystem::path> openStoreFolder(std::string_view owner,
                                                     const std::filesystem::path& folder,
                                                     std::string_view fileName, std::string_view what);

// Replaces the store file with `contents` atomically (replaceFileAtomically). False with a warning naming
// `owner` when the write failed; the old file is then intact.
bool saveStoreFile(std::string_view owner, const std::filesystem::path& file, std::string_view contents,
                   const std::function<void(const std::filesystem::path&)>& beforeReplace);

// Moves a damaged file to the first free `NAME.damaged-N` (N from 1) and warns, naming `owner`, the file,
// `problem` and where the file went: "OWNER: FILE PROBLEM; kept as FILE.damaged-1; starting from defaults".
void setDamagedFileAside(std::string_view owner, const std::filesystem::path& file,
                         const std::string& problem);

}  // namespace ef
