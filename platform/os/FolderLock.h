#pragma once
// A claim on a folder that keeps other processes from using it at the same time: a lock on a file in it,
// held until the FolderLock goes away or the process ends, however it ends (a killed process leaves no
// stale lock behind). Two claims on one folder exclude each other even within one process.

#include <filesystem>
#include <memory>

#include "platform/core/Result.h"

namespace ef::os {

class FolderLock {
public:
    // The lock file inside the claimed folder.
    static constexpr const char* kFileName = "lock";

    // Claims `folder`, which must exist. A lock that is not held() when another claim holds it (then
    // holderProcess() says whose, when it can be told); an error when the lock file cannot be made or
    // locked at all (a read-only folder).
    static Result<FolderLock> tryAcquire(const std::filesystem::path& folder);

    FolderLock(FolderLock&&) noexcept;
    FolderLock& operator=(FolderLock&&) noexcept;
    ~FolderLock();

    bool held() const;
    // The process identifier written by the claim that holds the folder; 0 when unknown.
    int holderProcess() const { return holder_; }

private:
    struct Handle;
    FolderLock(std::unique_ptr<Handle> handle, int holder);

    std::unique_ptr<Handle> handle_;  // null when not held
    int holder_ = 0;
};

}  // namespace ef::os
