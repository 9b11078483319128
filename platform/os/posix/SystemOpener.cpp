#include "platform/os/SystemOpener.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ef::os {

namespace {

constexpr const char* kSystemOpener = "xdg-open";

Error cannotStart(int error) {
    return Error::because(std::string("cannot start ") + kSystemOpener + ": " + std::strerror(error));
}

}  // namespace

Result<Done> openWithSystemHandler(const std::string& url) {
    // Double fork: the opener is adopted by init, so the game never waits for it and leaves no zombie.
    // A close-on-exec pipe reports whether exec succeeded: it closes empty on success, and carries errno
    // on failure.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) return cannotStart(errno);
    char* const argv[] = {const_cast<char*>(kSystemOpener), const_cast<char*>(url.c_str()), nullptr};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(report[0]);
        const pid_t opener = ::fork();
        if (opener == 0) {
            ::execvp(kSystemOpener, argv);
            const int error = errno;
            (void)!::write(report[1], &error, sizeof error);
            ::_exit(127);
        }
        ::_exit(opener > 0 ? 0 : 1);
    }
    ::close(report[1]);
    int execError = 0;
    ssize_t got = -1;
    int status = 0;
    if (child > 0) {
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        do {
            got = ::read(report[0], &execError, sizeof execError);
        } while (got < 0 && errno == EINTR);
    } else {
        execError = errno;
    }
    ::close(report[0]);
    const bool forked = child > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!forked || got != 0) return cannotStart(execError ? execError : EIO);
    return Done{};
}

}  // namespace ef::os
