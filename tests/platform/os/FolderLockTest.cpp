// Folder locks: two claims exclude each other, the refused one learns the holder, and a killed holder
// leaves no stale lock.

#include <gtest/gtest.h>

#include <csignal>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/os/FolderLock.h"
#include "platform/os/Process.h"
#include "tests/support/TempFolder.h"

namespace {

using ef::os::FolderLock;

// A refused claim is still a successful Result, one whose held() is false; an error means that the
// lock file itself could not be used. Callers have to check both. The two claims come from one
// process, so a lock that the system counts per process would not refuse the second.
TEST(FolderLock, TwoClaimsOnOneFolderExcludeEachOtherUntilTheFirstGoesAway) {
    eftest::TempFolder folder;
    {
        ef::Result<FolderLock> first = FolderLock::tryAcquire(folder.path());
        ASSERT_TRUE(first) << first.error().line();
        EXPECT_TRUE(first.value().held());
        const ef::Result<FolderLock> second = FolderLock::tryAcquire(folder.path());
        ASSERT_TRUE(second);
        EXPECT_FALSE(second.value().held());
        EXPECT_EQ(second.value().holderProcess(), ef::os::processId());
    }
    EXPECT_TRUE(FolderLock::tryAcquire(folder.path()).value().held()) << "released with the first";

    // The folder is not created on demand, and the error names the lock file inside it.
    const ef::Result<FolderLock> nowhere = FolderLock::tryAcquire(folder.path() / "missing");
    ASSERT_FALSE(nowhere);
    EXPECT_EQ(nowhere.error().file, (folder.path() / "missing" / "lock").string());
}

TEST(FolderLock, AKilledHolderLeavesNoStaleLock) {
    eftest::TempFolder folder;
    // The child sends one byte after its attempt, and the parent's read blocks until then, so the
    // parent's claim cannot come first.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const ef::Result<FolderLock> lock = FolderLock::tryAcquire(folder.path());
        const char held = lock && lock.value().held() ? 'y' : 'n';
        (void)!::write(ready[1], &held, 1);
        ::pause();  // holds the lock until killed
        ::_exit(0);
    }
    char held = 0;
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    ASSERT_EQ(held, 'y');
    const ef::Result<FolderLock> refused = FolderLock::tryAcquire(folder.path());
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused.value().held());
    EXPECT_EQ(refused.value().holderProcess(), child);
    EXPECT_TRUE(ef::os::isProcessRunning(child));

    // SIGKILL cannot be caught, so no destructor runs in the child and only the system can release
    // the lock.
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    // Until it is reaped, a killed child remains as a zombie whose process id still exists.
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    EXPECT_FALSE(ef::os::isProcessRunning(child));
    EXPECT_TRUE(FolderLock::tryAcquire(folder.path()).value().held());
    ::close(ready[0]);
    ::close(ready[1]);
}

}  // namespace
