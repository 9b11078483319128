#pragma once
// What the player's stores (PrefStore, SettingsStore) share about their files: reading one whole, and
// setting a damaged one aside so that a fresh store never overwrites what it could not read.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace ef {

// A store file's text; no text and no problem when there is no file.
struct StoreFileText {
    std::optional<std::string> text;
    std::string problem;  // why the file cannot be used (it exists but is not a readable regular file)
};

StoreFileText readStoreFile(const std::filesystem::path& file);

// Moves a damaged file to the first free `NAME.damaged-N` (N from 1) and warns, naming `owner`, the file,
// `problem` and where the file went: "OWNER: FILE PROBLEM; kept as FILE.damaged-1; starting from defaults".
void setDamagedFileAside(std::string_view owner, const std::filesystem::path& file, const std::string& problem);

}  // namespace ef
