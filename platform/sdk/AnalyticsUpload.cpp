#include "platform/sdk/AnalyticsUpload.h"

#include <curl/curl.h>

#include <memory>

namespace ef {

namespace {

// libcurl's process-wide set-up, done once before the first upload.
void initialiseCurlOnce() {
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)initialised;
}

// The answer's body is not used.
size_t discardBody(char*, size_t size, size_t count, void*) { return size * count; }

// Called by libcurl during the transfer; a non-zero answer abandons it.
int checkCancelled(void* cancelled, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return (*static_cast<const std::function<bool()>*>(cancelled))() ? 1 : 0;
}

struct CurlDeleter {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct HeaderListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

}  // namespace

bool isUploadEndpoint(const std::string& endpoint) {
    for (const char* scheme : {"http://", "https://"}) {
        const std::string prefix(scheme);
        if (endpoint.size() > prefix.size() && endpoint.compare(0, prefix.size(), prefix) == 0) return true;
    }
    return false;
}

UploadResult uploadEvents(const std::string& endpoint, const std::string& body, std::chrono::milliseconds timeout,
                          const std::function<bool()>& cancelled) {
    initialiseCurlOnce();
    UploadResult result;
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl) {
        result.error = "libcurl could not start a transfer";
        return result;
    }
    std::unique_ptr<curl_slist, HeaderListDeleter> headers(
        curl_slist_append(nullptr, "Content-Type: application/x-ndjson"));
    char errorText[CURL_ERROR_SIZE] = {};
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, endpoint.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout.count()));
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeout.count()));
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, discardBody);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);
    if (cancelled) {
        curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, checkCancelled);
        curl_easy_setopt(c, CURLOPT_XFERINFODATA, static_cast<const void*>(&cancelled));
    }

    const CURLcode code = curl_easy_perform(c);
    if (code != CURLE_OK) {
        result.error = errorText[0] ? errorText : curl_easy_strerror(code);
        return result;
    }
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &result.status);
    result.accepted = result.status >= 200 && result.status < 300;
    return result;
}

}  // namespace ef
