#pragma once
// What the POSIX files share: a descriptor closed when it goes out of scope, a write that resumes after
// interruptions and short writes, and the error of a failed call.

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include <unistd.h>

#include "platform/core/Result.h"

namespace ef::os::posix {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() { (void)close(); }
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closes now; false (with errno set) when the close reported an error, which for a file just written
    // can be the write's own.
    bool close() {
        if (fd_ < 0) return true;
        const int result = ::close(fd_);
        fd_ = -1;
        return result == 0;
    }

private:
    int fd_;
};

// "FILE: WHAT: the system's reason", from errno.
inline Error systemError(std::string_view what, const std::filesystem::path& file) {
    return Error{file.string(), {}, std::string(what) + ": " + std::strerror(errno)};
}

// Writes all of `bytes`; false (errno set) on an error, after which an unknown part may have been written.
inline bool writeAll(int fd, std::string_view bytes) {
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

}  // namespace ef::os::posix
