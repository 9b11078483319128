#include "platform/sdk/AnalyticsUpload.h"

#include <curl/curl.h>

#include <algorithm>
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
struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct HeaderListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

}  // namespace

bool isUploadEndpoint(const std::string& endpoint) {
    const bool knownScheme = endpoint.rfind("http://", 0) == 0 || endpoint.rfind("https://", 0) == 0;
    const bool printable = std::all_of(endpoint.begin(), endpoint.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte > 0x20 && byte != 0x7f;
    });
    if (!knownScheme || !printable) return false;
    const std::size_t authority = endpoint.find("://") + 3;
    if (authority >= endpoint.size() || endpoint[authority] == '/') return false;  // no host before the path
    // libcurl's own parser decides, so that what passes here is what an upload can reach.
    std::unique_ptr<CURLU, UrlDeleter> url(curl_url());
    if (!url || curl_url_set(url.get(), CURLUPART_URL, endpoint.c_str(), 0) != CURLUE_OK) return false;
    char* host = nullptr;
    if (curl_url_get(url.get(), CURLUPART_HOST, &host, 0) != CURLUE_OK || !host) return false;
    const bool named = host[0] != '\0';
    curl_free(host);
    return named;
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
