/*
 * Replaces a file in ordered steps: the new contents are written and flushed to a temporary file
 * beside the target, that file is renamed over the target, and the folder is flushed. The target
 * itself is never opened for writing, so a failed write cannot damage it. Errors up to the rename
 * take one clean-up path, while a later one is reported with the new contents already in place.
 */
#include "platform/os/AtomicReplace.h"

#include <fcntl.h>

#include "platform/os/posix/FileDescriptor.h"

namespace ef::os {

using posix::FileDescriptor;
using posix::systemError;

namespace {

Result<Done> writeTemporary(const std::filesystem::path& temporary, std::string_view contents) {
    FileDescriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (!fd.valid()) return systemError("cannot be created", temporary);
    if (!posix::writeAll(fd.get(), contents)) return systemError("cannot be written", temporary);
    // Must precede the rename: otherwise a power cut could leave the target's name on data that
    // never reached the device.
    if (::fsync(fd.get()) != 0) return systemError("cannot be flushed", temporary);
    if (!fd.close()) return systemError("cannot be closed", temporary);
    return Done{};
}

}  // namespace

std::filesystem::path temporaryFileFor(const std::filesystem::path& target) {
    std::filesystem::path temporary = target;
    // Appends to the name without a separator: "save/a.json" gives "save/a.json.tmp".
    temporary += ".tmp";
    return temporary;
}

Result<Done> replaceFileAtomically(const std::filesystem::path& target, std::string_view contents) {
    const std::filesystem::path temporary = temporaryFileFor(target);
    Result<Done> written = writeTemporary(temporary, contents);
    if (written && ::rename(temporary.c_str(), target.c_str()) != 0)
        written = systemError("cannot be renamed to " + target.string(), temporary);
    if (!written) {
        ::unlink(temporary.c_str());
        return written;
    }
    // A bare name such as "a.json" has an empty parent path, which cannot be opened, so the
    // current folder is flushed.
    Result<Done> flushed = flushFolder(target.has_parent_path() ? target.parent_path() : ".");
    if (!flushed) {
        Error error = flushed.error();
        error.message +=
            " (" + target.string() + " was replaced, but the replace may not outlast a power cut)";
        return error;
    }
    return Done{};
}

Result<Done> flushFolder(const std::filesystem::path& folder) {
    FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.valid()) return systemError("cannot be opened to flush it", folder);
    if (::fsync(fd.get()) != 0) return systemError("cannot be flushed", folder);
    return Done{};
}

}  // namespace ef::os
