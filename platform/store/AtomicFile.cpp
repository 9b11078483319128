/*
 * Replaces a file by writing the new contents to a second file beside it and renaming that over
 * the target, so the target's name never refers to a half-written file. The order is fixed: write
 * and flush the temporary file, run the hook, compare the bytes, rename, flush the folder. A step
 * runs only when the ones before it succeeded, and a failure up to the rename ends with the
 * temporary file being unlinked.
 */
#include "platform/store/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ef {

namespace {

// Closes a descriptor when it goes out of scope.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() { close(); }
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closes now; false (with errno set) if the close reported an error.
    bool close() {
        if (fd_ < 0) return true;
        const int result = ::close(fd_);
        // Cleared whatever the result, so the destructor cannot close the same number again after
        // another open has reused it.
        fd_ = -1;
        return result == 0;
    }

private:
    int fd_;
};

Error failure(std::string_view what, const std::filesystem::path& file) {
    return Error::because(std::string(what) + " " + file.string() + ": " + std::strerror(errno));
}

// A write may take only part of the bytes: of 10000, a return of 4096 leaves 5904 for the next
// round. A call interrupted by a signal is repeated with the same bytes.
bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Reads the whole file back and compares it with what was meant to be written.
Result<> checkContents(const std::filesystem::path& file, std::string_view expected) {
    FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.valid()) return failure("cannot reopen", file);
    std::string actual;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            return failure("cannot read back", file);
        }
        if (got == 0) break;
        actual.append(buffer, static_cast<std::size_t>(got));
        // Longer than expected is already a mismatch, so the rest of an overlong file is not read.
        if (actual.size() > expected.size()) break;
    }
    if (actual != expected) {
        return Error::because("the write of " + file.string() +
                              " was lost: " + std::to_string(actual.size()) + " bytes on disk, " +
                              std::to_string(expected.size()) + " written");
    }
    return Done{};
}

Result<> writeTemporary(const std::filesystem::path& temporary, std::string_view contents) {
    FileDescriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (!fd.valid()) return failure("cannot create", temporary);
    if (!writeAll(fd.get(), contents)) return failure("cannot write", temporary);
    // Must come before the rename; otherwise a power loss could leave the target's name on data
    // that never reached the disk.
    if (::fsync(fd.get()) != 0) return failure("cannot flush", temporary);
    // Closed by hand because the destructor would drop the error.
    if (!fd.close()) return failure("cannot close", temporary);
    return Done{};
}

Result<> syncFolder(const std::filesystem::path& folder) {
    FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.valid()) return failure("cannot open the folder", folder);
    if (::fsync(fd.get()) != 0) return failure("cannot flush the folder", folder);
    return Done{};
}

}  // namespace

std::filesystem::path temporaryFileFor(const std::filesystem::path& target) {
    std::filesystem::path temporary = target;
    temporary += ".tmp";
    return temporary;
}

Result<> replaceFileAtomically(const std::filesystem::path& target, std::string_view contents,
                               const BeforeReplaceHook& beforeReplace) {
    const std::filesystem::path temporary = temporaryFileFor(target);
    Result<> replaced = writeTemporary(temporary, contents);
    if (replaced) {
        if (beforeReplace) beforeReplace(temporary);
        replaced = checkContents(temporary, contents);
    }
    if (replaced && ::rename(temporary.c_str(), target.c_str()) != 0) {
        replaced = failure("cannot rename " + temporary.string() + " to", target);
    }
    if (!replaced) {
        ::unlink(temporary.c_str());
        return replaced;
    }
    // A bare name such as "prefs.json" has no parent path, and an empty path cannot be opened, so
    // the current folder is used.
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    // The rename has already happened here, so on this error the target holds the new contents.
    if (const Result<> synced = syncFolder(folder); !synced)
        return Error::because("replaced " + target.string() + " but " + synced.error().message);
    return Done{};
}

}  // namespace ef
