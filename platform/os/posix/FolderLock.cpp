/*
 * Claims a folder through an exclusive flock() on a file inside it, with the holder's process
 * identifier written there for others to read. The lock lives as long as the descriptor in Handle,
 * so moving a FolderLock moves the claim and destroying it releases the claim. The file itself
 * stays behind, and its presence alone means nothing.
 */
#include "platform/os/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>

#include <charconv>
#include <string>

#include "platform/os/posix/FileDescriptor.h"

namespace ef::os {

using posix::FileDescriptor;

struct FolderLock::Handle {
    explicit Handle(int fd) : descriptor(fd) {}
    FileDescriptor descriptor;
};

namespace {

// The process identifier a holder wrote into the lock file; 0 when there is none to read.
int readHolder(int fd) {
    char text[24] = {};
    const ssize_t got = ::pread(fd, text, sizeof text - 1, 0);
    int holder = 0;
    // Parsing stops at the newline: "1234\n" gives 1234, and an empty file leaves 0.
    if (got > 0) std::from_chars(text, text + got, holder);
    return holder;
}

void writeHolder(int fd) {
    const std::string text = std::to_string(::getpid()) + "\n";
    // Emptied first, or "99\n" written over "12345\n" would leave stray digits. A failure is
    // ignored because the lock, not the text, makes the claim.
    if (::ftruncate(fd, 0) == 0) (void)!::pwrite(fd, text.data(), text.size(), 0);
}

}  // namespace

FolderLock::FolderLock(std::unique_ptr<Handle> handle, int holder)
    : handle_(std::move(handle)), holder_(holder) {}
FolderLock::FolderLock(FolderLock&&) noexcept = default;
FolderLock& FolderLock::operator=(FolderLock&&) noexcept = default;
FolderLock::~FolderLock() = default;

bool FolderLock::held() const {
    return handle_ != nullptr;
}

Result<FolderLock> FolderLock::tryAcquire(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / kFileName;
    // Opened without O_TRUNC, since a losing claim must not erase the holder's identifier.
    auto handle = std::make_unique<Handle>(::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644));
    const int fd = handle->descriptor.get();
    if (fd < 0) return posix::systemError("cannot be created", file);
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        if (errno == EWOULDBLOCK) return FolderLock(nullptr, readHolder(fd));
        return posix::systemError("cannot be locked", file);
    }
    writeHolder(fd);
    return FolderLock(std::move(handle), ::getpid());
}

}  // namespace ef::os
