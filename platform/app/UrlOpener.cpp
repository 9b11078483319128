/*
 * Checks a link, then passes it to the replacement launcher or, when none is set, to the system
 * opener. isOpenableUrl() and openUrl() share refusal(), so they agree on what is accepted. The
 * system opener runs in a grandchild process, and its start is judged from two signals: the middle
 * process's exit status and what arrives on a pipe.
 */
#include "platform/app/UrlOpener.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/Log.h"

namespace ef::application {

namespace {

constexpr const char* kSystemOpener = "xdg-open";

UrlLauncher& launcher() {
    static UrlLauncher current;
    return current;
}

// Only `text` is lowered, and only its ASCII letters, so `prefix` must be given in lower case.
bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// Why `url` is not opened, or null if it may be.
const char* refusal(std::string_view url) {
    std::size_t schemeLength = 0;
    if (startsWithIgnoringCase(url, "https://")) {
        schemeLength = 8;
    } else if (startsWithIgnoringCase(url, "http://")) {
        schemeLength = 7;
    } else {
        return "only http and https links are opened";
    }
    if (url.size() == schemeLength || url[schemeLength] == '/') return "the link has no host";
    for (const char c : url) {
        // Where char is signed, bytes from 0x80 up would be negative and count as control
        // characters; the cast lets them pass.
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f) return "the link holds a space or a control character";
    }
    return nullptr;
}

}  // namespace

bool isOpenableUrl(std::string_view url) {
    return refusal(url) == nullptr;
}

bool openUrl(std::string_view url) {
    if (const char* why = refusal(url)) {
        log::warning("openUrl: refused \"" + std::string(url) + "\": " + why);
        return false;
    }
    const std::string link(url);
    return launcher() ? launcher()(link) : launchWithSystemOpener(link);
}

void setUrlLauncher(UrlLauncher replacement) {
    launcher() = std::move(replacement);
}

bool launchWithSystemOpener(const std::string& url) {
    // Double fork: the opener is adopted by init, so the game never waits for it and leaves no zombie.
    // A close-on-exec pipe reports whether exec succeeded: it closes empty on success, and carries errno
    // on failure.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        log::warning(std::string("openUrl: cannot start ") + kSystemOpener + ": " + std::strerror(errno));
        return false;
    }
    char* const argv[] = {const_cast<char*>(kSystemOpener), const_cast<char*>(url.c_str()), nullptr};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(report[0]);
        // The middle process exits at once, with status 0 only if this second fork worked, so the
        // parent's waitpid is short.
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
        // Blocks until the write ends of the pipe are closed or an error number arrives. The
        // parent closed its own write end above; otherwise end-of-file would never come.
        do {
            got = ::read(report[0], &execError, sizeof execError);
        } while (got < 0 && errno == EINTR);
    } else {
        execError = errno;
    }
    ::close(report[0]);
    const bool forked = child > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    // A read of 0 bytes alone is not success: the pipe also closes empty when the second fork
    // fails. No error number was sent in that case, so EIO stands in for the message.
    if (!forked || got != 0) {
        log::warning(std::string("openUrl: cannot start ") + kSystemOpener + ": " +
                     std::strerror(execError ? execError : EIO));
        return false;
    }
    log::info("openUrl: opened " + url);
    return true;
}

}  // namespace ef::application
