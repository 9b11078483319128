#pragma once
// Files and folders as the engine reads and writes them. Every call that can fail returns a Result whose
// error names the file (Error::file) and says what the system answered.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Result.h"

namespace ef::os {

// What a path names.
enum class PathKind { Missing, File, Folder, Other };

// What lies at `path`; an error when that cannot be told (a folder on the way that cannot be searched).
Result<PathKind> pathKind(const std::filesystem::path& path);

// The whole contents of a file; a file longer than `longest` bytes is refused (and not read past it).
Result<std::string> readFile(const std::filesystem::path& file, std::size_t longest = std::string::npos);

// Creates or empties `file` and writes `bytes` to it. Not flushed to the device: what must survive a crash
// goes through replaceFileAtomically or appendToFile.
Result<Done> writeFile(const std::filesystem::path& file, std::string_view bytes);

// Adds `bytes` at the end of `file` (created when missing) and flushes them to the device, and the folder
// too when the file is new. A write cut short (a full disk, the file-size limit) is taken back, so that
// the file never ends inside `bytes`; the error says so when even that failed.
Result<Done> appendToFile(const std::filesystem::path& file, std::string_view bytes);

// Creates `folder` and the folders above it that are missing; done when it is there already.
Result<Done> createFolders(const std::filesystem::path& folder);

// The names of the entries of `folder`, in no particular order.
Result<std::vector<std::string>> listFolder(const std::filesystem::path& folder);

// Renames `from` to `to` within one file system, replacing a file at `to`. Not flushed.
Result<Done> renamePath(const std::filesystem::path& from, const std::filesystem::path& to);

// Removes a file; done when there is none.
Result<Done> removeFile(const std::filesystem::path& file);

}  // namespace ef::os
