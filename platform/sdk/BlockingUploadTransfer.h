#pragma once
// A blocking upload (uploadEvents over libcurl, or a test's stand-in) run away from the frame: on the
// worker's thread where the platform has threads; where it has none (the WebAssembly build under node,
// which has no libcurl either) on the caller's, at once.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/sdk/UploadTransfer.h"

namespace ef {

namespace os {
class Worker;
}

class BlockingUploadTransfer final : public UploadTransfer {
public:
    // One upload: blocks until the answer, the timeout or the cancellation (asked every so often).
    using Upload = std::function<UploadResult(const std::string& endpoint, const std::string& body,
                                              std::chrono::milliseconds timeout,
                                              const std::function<bool()>& cancelled)>;

    explicit BlockingUploadTransfer(Upload upload = uploadEvents);
    ~BlockingUploadTransfer() override;

    void start(const std::string& endpoint, std::string body, std::chrono::milliseconds timeout,
               Finished finished) override;
    void cancel() override;
    bool answersWhileWaiting() const override { return true; }

private:
    struct Request {
        std::uint64_t number = 0;  // counted from 1 by start()
        std::string endpoint;
        std::string body;
        std::chrono::milliseconds timeout{0};
        Finished finished;
    };
    // The worker's job: the request given to start(), if any.
    void run();

    Upload upload_;
    std::mutex mutex_;
    std::optional<Request> waiting_;               // given to start() and not yet taken by the worker
    std::uint64_t started_ = 0;                    // requests given to start()
    std::atomic<std::uint64_t> cancelledUpTo_{0};  // requests up to this number are cut short
    std::unique_ptr<os::Worker> worker_;           // last: it stops before what its job reads goes away
};

}  // namespace ef
