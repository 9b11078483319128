#pragma once
// Analytics uploads through the page's fetch (Emscripten's emscripten_fetch, an XMLHttpRequest): no
// thread and no libcurl, the answer from the page's event loop between frames. The request carries no
// cookies or credentials of the page. Unlike the desktop's, a redirect is followed (XMLHttpRequest gives
// no way not to).

#include <cstdint>
#include <string>

#include "platform/sdk/UploadTransfer.h"

struct emscripten_fetch_t;

namespace ef {

class FetchTransfer final : public UploadTransfer {
public:
    FetchTransfer() = default;
    ~FetchTransfer() override;
    FetchTransfer(const FetchTransfer&) = delete;
    FetchTransfer& operator=(const FetchTransfer&) = delete;

    void start(const std::string& endpoint, std::string body, std::chrono::milliseconds timeout,
               Finished finished) override;
    void cancel() override;
    bool answersWhileWaiting() const override { return false; }

private:
    // emscripten_fetch's callback, for an answer of any kind.
    static void answered(emscripten_fetch_t* fetch);

    emscripten_fetch_t* fetch_ = nullptr;  // the request under way
    std::string body_;                     // its body, held until it is answered
    Finished finished_;
    std::uint64_t started_ = 0;   // requests started
    std::uint64_t answered_ = 0;  // requests answered (one can be before emscripten_fetch returns)
};

}  // namespace ef
