#pragma once
// Lowers this process's file-size limit (`ulimit -f`) for a scope: a write that would make a file longer
// than the limit fails, as on a full disk. The system's signal for such a write ends the process unless
// it is ignored, which the engine's durable writer does (os::reportFileSizeLimitAsError).

#include <sys/resource.h>

#include <stdexcept>

namespace eftest {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        if (::getrlimit(RLIMIT_FSIZE, &previous_) != 0) throw std::runtime_error("getrlimit failed");
        rlimit lowered = previous_;
        lowered.rlim_cur = bytes;
        if (::setrlimit(RLIMIT_FSIZE, &lowered) != 0) throw std::runtime_error("setrlimit failed");
    }
    ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &previous_); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_{};
};

}  // namespace eftest
