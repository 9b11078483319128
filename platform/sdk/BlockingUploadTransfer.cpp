/*
 * Runs blocking uploads through a worker. start() leaves a numbered request in waiting_ and asks
 * the worker, whose job run() takes it and hands the answer to that request's `finished`. The
 * mutex guards waiting_ and is released before the upload begins, so start() and cancel() need not
 * wait for the network; cancelledUpTo_ is atomic because the upload polls it without the lock.
 */
#include "platform/sdk/BlockingUploadTransfer.h"

#include <limits>

#include "platform/os/Worker.h"

namespace ef {

BlockingUploadTransfer::BlockingUploadTransfer(Upload upload)
    : upload_(std::move(upload)), worker_(std::make_unique<os::Worker>([this] { run(); })) {}

BlockingUploadTransfer::~BlockingUploadTransfer() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        waiting_.reset();
    }
    // The highest possible number, so a request the worker has already taken counts as cancelled
    // too.
    cancelledUpTo_ = std::numeric_limits<std::uint64_t>::max();
    worker_.reset();  // waits for the request under way, cut short
}

void BlockingUploadTransfer::start(const std::string& endpoint, std::string body,
                                   std::chrono::milliseconds timeout, Finished finished) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        waiting_ = Request{++started_, endpoint, std::move(body), timeout, std::move(finished)};
    }
    worker_->ask();
    worker_->runAskedWork();  // without threads the request runs now, on this thread
}

void BlockingUploadTransfer::cancel() {
    std::lock_guard<std::mutex> lock(mutex_);
    waiting_.reset();
    cancelledUpTo_ = started_;
}

void BlockingUploadTransfer::run() {
    std::optional<Request> request;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        request.swap(waiting_);
    }
    if (!request) return;
    const std::uint64_t number = request->number;
    const UploadResult result = upload_(request->endpoint, request->body, request->timeout,
                                        [this, number] { return cancelledUpTo_.load() >= number; });
    request->finished(result);
}

}  // namespace ef
