#include "platform/backends/web/FetchTransfer.h"

#include <cstring>

#include <emscripten/fetch.h>

namespace ef {

namespace {

constexpr const char* kContentType[] = {"Content-Type", "application/x-ndjson", nullptr};

}  // namespace

FetchTransfer::~FetchTransfer() {
    finished_ = nullptr;  // closing calls back: nobody hears it any more
    emscripten_fetch_close(fetch_);
}

void FetchTransfer::start(const std::string& endpoint, std::string body, std::chrono::milliseconds timeout,
                          Finished finished) {
    body_ = std::move(body);
    finished_ = std::move(finished);
    emscripten_fetch_attr_t attributes;
    emscripten_fetch_attr_init(&attributes);
    std::strcpy(attributes.requestMethod, "POST");
    attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;  // the answer's body is small and not kept
    attributes.requestHeaders = kContentType;
    attributes.requestData = body_.data();
    attributes.requestDataSize = body_.size();
    attributes.timeoutMSecs = static_cast<unsigned long>(timeout.count());
    attributes.withCredentials = EM_FALSE;
    attributes.userData = this;
    attributes.onsuccess = answered;
    attributes.onerror = answered;
    const std::uint64_t request = ++started_;
    emscripten_fetch_t* fetch = emscripten_fetch(&attributes, endpoint.c_str());
    if (answered_ < request) fetch_ = fetch;  // else answered (and closed) already
}

void FetchTransfer::cancel() {
    if (emscripten_fetch_t* fetch = fetch_) emscripten_fetch_close(fetch);  // answers at once, "aborted"
}

void FetchTransfer::answered(emscripten_fetch_t* fetch) {
    auto* transfer = static_cast<FetchTransfer*>(fetch->userData);
    UploadResult result;
    // 0: no answer (no connection, the timeout); 65535: cut short by emscripten_fetch_close.
    const bool cutShort = fetch->status == static_cast<unsigned short>(-1);
    result.status = cutShort ? 0 : fetch->status;
    result.accepted = result.status >= 200 && result.status < 300;
    if (result.status == 0)
        result.error = cutShort ? "cut short" : fetch->statusText[0] ? fetch->statusText : "no answer";
    if (!cutShort) emscripten_fetch_close(fetch);  // a cut-short one is being closed already
    transfer->fetch_ = nullptr;
    transfer->body_.clear();
    ++transfer->answered_;
    Finished finished = std::move(transfer->finished_);
    transfer->finished_ = nullptr;
    if (finished) finished(result);  // may start the next request, on this transfer
}

}  // namespace ef
