#pragma once
// Replacing a file so that, whatever happens (the process killed, the machine losing power), the file
// holds either all of its old contents or all of its new ones.
//
// No read-back: reading the temporary file again after its flush reads the page cache this process has
// just filled, not the device, so it cannot see a write the device lost. What can see one is the flush's
// own answer (an I/O error is a failed replace) and, later, the reader: a file that does not parse is
// set aside rather than trusted.

#include <filesystem>
#include <string_view>

#include "platform/core/Result.h"

namespace ef::os {

// The temporary file used while replacing `target`: in the same folder (a rename is only atomic within a
// file system), named after the target.
std::filesystem::path temporaryFileFor(const std::filesystem::path& target);

// Writes `contents` to the temporary file, flushes it to the device, renames it over `target` and flushes
// the folder so that the rename itself is durable. When a step before the rename fails, the temporary file
// is removed and `target` is as it was; when the folder flush fails, the new contents are in place but
// may not outlast a power cut. Either way the error names the file and the step.
Result<Done> replaceFileAtomically(const std::filesystem::path& target, std::string_view contents);

// Makes the entries of `folder` (a file created or renamed in it) durable.
Result<Done> flushFolder(const std::filesystem::path& folder);

}  // namespace ef::os
