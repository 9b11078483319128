#pragma once
// How analytics uploads go out: one request at a time, started and answered later, so that the frame
// never waits for the network. On the desktop a blocking HTTP request runs on a thread of its own
// (BlockingUploadTransfer); in the browser the page's fetch answers from the page's event loop
// (platform/backends/web/FetchTransfer.h).

#include <chrono>
#include <functional>
#include <string>

#include "platform/sdk/AnalyticsUpload.h"

namespace ef {

class UploadTransfer {
public:
    // Gets the answer of a request, once.
    using Finished = std::function<void(const UploadResult& result)>;

    // Cuts short the request under way; its `finished` is not called afterwards.
    virtual ~UploadTransfer() = default;

    // Starts posting `body` (JSON Lines) to `endpoint`, taking at most `timeout`; `finished` gets the
    // answer from the transfer's own thread or event loop, or (a platform without threads, whose blocking
    // transfer fails at once) before start returns. Only one request is under way at a time.
    virtual void start(const std::string& endpoint, std::string body, std::chrono::milliseconds timeout,
                       Finished finished) = 0;
    // Cuts short the request under way, if any; its `finished` is still called, with the answer it got
    // or a failure.
    virtual void cancel() = 0;
    // Whether the caller may wait for an answer where it is: false where the answer comes from the event
    // loop that the caller has to return to first (the page's).
    virtual bool answersWhileWaiting() const = 0;
};

}  // namespace ef
