/*
 * Implements the file calls over POSIX descriptors and std::filesystem, turning errno or an
 * error_code into an error that names the path. Descriptors close themselves on early returns,
 * after the error text has been built from errno. Appending is the call that flushes: it remembers
 * the old length, writes, flushes, and cuts the file back if either step fails.
 */
#include "platform/os/Files.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <system_error>

#include "platform/os/AtomicReplace.h"
#include "platform/os/posix/FileDescriptor.h"

namespace ef::os {

using posix::FileDescriptor;
using posix::systemError;

namespace {

Error failure(std::string_view what, const std::filesystem::path& path, const std::error_code& ec) {
    return Error{path.string(), {}, std::string(what) + ": " + ec.message()};
}

}  // namespace

Result<PathKind> pathKind(const std::filesystem::path& path) {
    struct stat status {};
    // stat() follows symbolic links, so a link to a folder counts as a folder and a dangling link
    // as missing.
    if (::stat(path.c_str(), &status) != 0) {
        // ENOTDIR means a parent is not a folder, as in "a.txt/b" where "a.txt" is a file, so
        // nothing can lie there.
        if (errno == ENOENT || errno == ENOTDIR) return PathKind::Missing;
        return systemError("cannot be examined", path);
    }
    if (S_ISREG(status.st_mode)) return PathKind::File;
    if (S_ISDIR(status.st_mode)) return PathKind::Folder;
    return PathKind::Other;
}

Result<std::string> readFile(const std::filesystem::path& file, std::size_t longest) {
    FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.valid()) return systemError("cannot be opened", file);
    std::string contents;
    char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            return systemError("cannot be read", file);
        }
        // Zero bytes means end of file. A file of exactly `longest` bytes still gets here, since
        // the check below refuses only larger sizes.
        if (got == 0) return contents;
        contents.append(buffer, static_cast<std::size_t>(got));
        // One buffer past the limit at most is read: a longer file is refused, not taken into memory.
        if (contents.size() > longest)
            return Error{file.string(), "", "is longer than " + std::to_string(longest) + " bytes"};
    }
}

Result<Done> writeFile(const std::filesystem::path& file, std::string_view bytes) {
    // O_TRUNC discards the old contents at once, so a write that fails later leaves the file empty
    // or partial.
    FileDescriptor fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (!fd.valid()) return systemError("cannot be created", file);
    if (!posix::writeAll(fd.get(), bytes)) return systemError("cannot be written", file);
    // Closed by hand because the destructor ignores the result, and a write error may surface only
    // here.
    if (!fd.close()) return systemError("cannot be closed", file);
    return Done{};
}

Result<Done> appendToFile(const std::filesystem::path& file, std::string_view bytes) {
    // Has to be asked before the open, which creates a missing file.
    const bool existed = ::access(file.c_str(), F_OK) == 0;
    FileDescriptor fd(::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644));
    if (!fd.valid()) return systemError("cannot be opened for appending", file);
    // The length to return to on failure: with 100 bytes here and 30 of 50 written, the file is
    // cut back to 100. This relies on no one else appending meanwhile.
    const off_t before = ::lseek(fd.get(), 0, SEEK_END);
    if (before < 0) return systemError("cannot be appended to", file);
    if (!posix::writeAll(fd.get(), bytes) || ::fsync(fd.get()) != 0) {
        // Built before ftruncate(), which could overwrite errno.
        Error error = systemError("cannot be appended to", file);
        if (::ftruncate(fd.get(), before) != 0) error.message += " (and the part written stays at its end)";
        return error;
    }
    if (!fd.close()) return systemError("cannot be closed after appending", file);
    if (!existed) return flushFolder(file.has_parent_path() ? file.parent_path() : ".");
    return Done{};
}

Result<Done> createFolders(const std::filesystem::path& folder) {
    std::error_code ec;
    if (folder.empty()) return Error{"", {}, "no folder named"};
    // create_directories() also returns false when the folder already exists, so only `ec` tells a
    // failure.
    if (!std::filesystem::create_directories(folder, ec) && ec)
        return failure("cannot be created", folder, ec);
    return Done{};
}

Result<std::vector<std::string>> listFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    std::vector<std::string> names;
    // A failed open or step sets `ec` and ends the loop; names gathered so far are then dropped in
    // favour of the error.
    for (auto it = std::filesystem::directory_iterator(folder, ec); !ec && it != std::filesystem::end(it);
         it.increment(ec)) {
        names.push_back(it->path().filename().string());
    }
    if (ec) return failure("cannot be listed", folder, ec);
    return names;
}

Result<Done> renamePath(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::rename(from.c_str(), to.c_str()) != 0)
        return systemError("cannot be renamed to " + to.string(), from);
    return Done{};
}

Result<Done> removeFile(const std::filesystem::path& file) {
    if (::unlink(file.c_str()) != 0 && errno != ENOENT) return systemError("cannot be removed", file);
    return Done{};
}

}  // namespace ef::os
