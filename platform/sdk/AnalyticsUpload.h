#pragma once
// One upload of analytics events over HTTP(S) through libcurl: a POST of JSON Lines to an address. Blocks
// until the answer comes, the timeout passes or the caller cancels it (BlockingUploadTransfer runs it off
// the main thread).

#include <chrono>
#include <functional>
#include <string>

namespace ef {

struct UploadResult {
    bool accepted = false;  // the service answered 2xx
    long status = 0;        // HTTP status, 0 when no answer came
    std::string error;      // transport error text when there was no answer
};

// Posts `body` (JSON Lines) to `endpoint` (http or https only; redirects are not followed). `cancelled`, when
// given, is asked every so often during the transfer (at least about once a second); true abandons it.
UploadResult uploadEvents(const std::string& endpoint, const std::string& body,
                          std::chrono::milliseconds timeout, const std::function<bool()>& cancelled = {});

// Whether `endpoint` is an address uploads can go to: "http://" or "https://" followed by a host (and a
// port that is a number), printable, with no spaces.
bool isUploadEndpoint(const std::string& endpoint);

}  // namespace ef
