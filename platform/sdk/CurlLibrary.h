#pragma once
// libcurl's functions as the upload uses them, from the library opened on first use (see DynamicLibrary):
// runs that never upload never load it nor its TLS, name-lookup and authentication libraries.

#include <curl/curl.h>

#include "platform/core/Result.h"

namespace ef {

struct CurlLibrary {
    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_perform) easyPerform = nullptr;
    decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&curl_easy_strerror) easyStrerror = nullptr;
    decltype(&curl_slist_append) slistAppend = nullptr;
    decltype(&curl_slist_free_all) slistFreeAll = nullptr;
    decltype(&curl_url) url = nullptr;
    decltype(&curl_url_cleanup) urlCleanup = nullptr;
    decltype(&curl_url_set) urlSet = nullptr;
    decltype(&curl_url_get) urlGet = nullptr;
    decltype(&curl_free) free = nullptr;
};

// libcurl, opened and initialised (curl_global_init) on the first call from any thread, or why it cannot be
// loaded.
Result<const CurlLibrary*> curlLibrary();

}  // namespace ef
