/*
 * Checks upload addresses and makes one blocking POST, reaching libcurl through the function table
 * that curlLibrary() returns. When that library is not available, the address check settles for
 * its own text tests, while an upload returns the library's error. An upload ends accepted with a
 * 2xx status, refused with another status and no error text, or with status 0 and an error text.
 * The libcurl handles sit in unique_ptrs, so the early returns release them.
 */
#include "platform/sdk/AnalyticsUpload.h"

#include <algorithm>
#include <memory>

#include "platform/sdk/CurlLibrary.h"

namespace ef {

namespace {

// The answer's body is not used.
size_t discardBody(char*, size_t size, size_t count, void*) {
    // libcurl takes a count other than the one it offered as a write error and would fail the
    // transfer.
    return size * count;
}

// Called by libcurl during the transfer; a non-zero answer abandons it.
int checkCancelled(void* cancelled, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // The pointer leads to the caller's own function object, which uploadEvents() holds by
    // reference until the transfer returns.
    return (*static_cast<const std::function<bool()>*>(cancelled))() ? 1 : 0;
}

// The deleters carry the library pointer because the cleanup functions are reached through its
// table.
struct CurlDeleter {
    const CurlLibrary* curl;
    void operator()(CURL* handle) const { curl->easyCleanup(handle); }
};
struct UrlDeleter {
    const CurlLibrary* curl;
    void operator()(CURLU* url) const { curl->urlCleanup(url); }
};
struct HeaderListDeleter {
    const CurlLibrary* curl;
    void operator()(curl_slist* list) const { curl->slistFreeAll(list); }
};

}  // namespace

bool isUploadEndpoint(const std::string& endpoint) {
    const bool knownScheme = endpoint.rfind("http://", 0) == 0 || endpoint.rfind("https://", 0) == 0;
    const bool printable = std::all_of(endpoint.begin(), endpoint.end(), [](char c) {
        // Where char is signed, a byte such as 0xC3 would be negative and fail the comparison. As
        // unsigned it passes; spaces, control characters and DEL do not.
        const auto byte = static_cast<unsigned char>(c);
        return byte > 0x20 && byte != 0x7f;
    });
    if (!knownScheme || !printable) return false;
    const std::size_t authority = endpoint.find("://") + 3;
    if (authority >= endpoint.size() || endpoint[authority] == '/') return false;  // no host before the path
    // libcurl's own parser decides, so that what passes here is what an upload can reach. Without libcurl
    // no upload can be made at all, and the upload itself says so.
    const Result<const CurlLibrary*> library = curlLibrary();
    if (!library) return true;
    const CurlLibrary* curl = library.value();
    std::unique_ptr<CURLU, UrlDeleter> url(curl->url(), UrlDeleter{curl});
    if (!url || curl->urlSet(url.get(), CURLUPART_URL, endpoint.c_str(), 0) != CURLUE_OK) return false;
    char* host = nullptr;
    if (curl->urlGet(url.get(), CURLUPART_HOST, &host, 0) != CURLUE_OK || !host) return false;
    // Read before the free below: libcurl allocated the host text, and it must go back through
    // libcurl's own free.
    const bool named = host[0] != '\0';
    curl->free(host);
    return named;
}

UploadResult uploadEvents(const std::string& endpoint, const std::string& body,
                          std::chrono::milliseconds timeout, const std::function<bool()>& cancelled) {
    UploadResult result;
    const Result<const CurlLibrary*> library = curlLibrary();
    if (!library) {
        result.error = library.error().message;
        return result;
    }
    const CurlLibrary* curl = library.value();
    std::unique_ptr<CURL, CurlDeleter> transfer(curl->easyInit(), CurlDeleter{curl});
    if (!transfer) {
        result.error = "libcurl could not start a transfer";
        return result;
    }
    // libcurl keeps pointers to this list, to errorText and to the body rather than copying them,
    // so all three must live until easyPerform() returns.
    std::unique_ptr<curl_slist, HeaderListDeleter> headers(
        curl->slistAppend(nullptr, "Content-Type: application/x-ndjson"), HeaderListDeleter{curl});
    char errorText[CURL_ERROR_SIZE] = {};
    CURL* c = transfer.get();
    const auto set = curl->easySetopt;
    set(c, CURLOPT_URL, endpoint.c_str());
    set(c, CURLOPT_PROTOCOLS_STR, "http,https");
    set(c, CURLOPT_FOLLOWLOCATION, 0L);
    set(c, CURLOPT_NOSIGNAL, 1L);
    set(c, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout.count()));
    set(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeout.count()));
    set(c, CURLOPT_HTTPHEADER, headers.get());
    set(c, CURLOPT_POSTFIELDS, body.data());
    set(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    set(c, CURLOPT_WRITEFUNCTION, discardBody);
    set(c, CURLOPT_ERRORBUFFER, errorText);
    // libcurl leaves progress calls off by default; without clearing CURLOPT_NOPROGRESS,
    // checkCancelled() would not be called.
    if (cancelled) {
        set(c, CURLOPT_NOPROGRESS, 0L);
        set(c, CURLOPT_XFERINFOFUNCTION, checkCancelled);
        set(c, CURLOPT_XFERINFODATA, static_cast<const void*>(&cancelled));
    }

    const CURLcode code = curl->easyPerform(c);
    if (code != CURLE_OK) {
        // libcurl may leave the buffer empty, in which case the general text for the code is used.
        result.error = errorText[0] ? errorText : curl->easyStrerror(code);
        return result;
    }
    curl->easyGetinfo(c, CURLINFO_RESPONSE_CODE, &result.status);
    // 204 counts as accepted. A 302 does not, since redirects are not followed; `error` then stays
    // empty and the status tells the reason.
    result.accepted = result.status >= 200 && result.status < 300;
    return result;
}

}  // namespace ef
