#include "platform/os/Process.h"

#include <cerrno>
#include <csignal>

#include <unistd.h>

namespace ef::os {

int processId() {
    return static_cast<int>(::getpid());
}

bool isProcessRunning(int id) {
    if (id <= 0) return false;
    return ::kill(static_cast<pid_t>(id), 0) == 0 || errno == EPERM;  // EPERM: alive, another user's
}

void reportFileSizeLimitAsError() {
    // Ignored, SIGXFSZ no longer ends the process: the write that crosses the limit fails with EFBIG.
    std::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace ef::os
