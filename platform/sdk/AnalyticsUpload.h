#pragma once
// One upload of analytics events over HTTP(S): a POST of JSON Lines to an address. Blocks until the
// answer comes or the timeout passes.

#include <chrono>
#include <string>

namespace ef {

struct UploadResult {
    bool accepted = false;  // the service answered 2xx
    long status = 0;        // HTTP status, 0 when no answer came
    std::string error;      // transport error text when there was no answer
};

// Posts `body` (JSON Lines) to `endpoint` (http or https only; redirects are not followed).
UploadResult uploadEvents(const std::string& endpoint, const std::string& body, std::chrono::milliseconds timeout);

// Whether `endpoint` is an address uploads can go to: "http://" or "https://" followed by a host.
bool isUploadEndpoint(const std::string& endpoint);

}  // namespace ef
