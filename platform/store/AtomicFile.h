#pragma once
// Replacing a file so that, whatever happens (the process killed, the disk losing unflushed data), the
// file on disk holds either all of its old contents or all of its new ones.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Result.h"

namespace ef {

// Runs after the temporary file is written and flushed, just before it is checked and put in place.
using BeforeReplaceHook = std::function<void(const std::filesystem::path& temporaryFile)>;

// The temporary file used while replacing `target`: in the same folder (a rename is only atomic within a
// file system), named after the target.
std::filesystem::path temporaryFileFor(const std::filesystem::path& target);

// Writes `contents` to the temporary file, flushes it to disk, reads it back to check that every byte
// arrived, renames it over `target` and flushes the folder so that the rename itself is durable. On any
// failure the temporary file is removed, `target` is left as it was, and the error says what failed and
// with which file.
Result<> replaceFileAtomically(const std::filesystem::path& target, std::string_view contents,
                               const BeforeReplaceHook& beforeReplace = {});

}  // namespace ef
