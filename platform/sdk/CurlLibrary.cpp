/*
 * Opens libcurl at run time, fills a table of function pointers and initialises the library before
 * handing the table out. load() opens the soname with bindEach() as the binder, and curlLibrary()
 * keeps the outcome for the rest of the process.
 */
#include "platform/sdk/CurlLibrary.h"

#include <string>

#include "platform/os/DynamicLibrary.h"

namespace ef {

namespace {

// The soname the build links against: libcurl's ABI has kept it since 2006.
constexpr const char* kSoname = "libcurl.so.4";

void bindEach(DynamicLibrary& library, CurlLibrary& f) {
    library.bind(f.globalInit, "curl_global_init");
    library.bind(f.easyInit, "curl_easy_init");
    library.bind(f.easyCleanup, "curl_easy_cleanup");
    library.bind(f.easySetopt, "curl_easy_setopt");
    library.bind(f.easyPerform, "curl_easy_perform");
    library.bind(f.easyGetinfo, "curl_easy_getinfo");
    library.bind(f.easyStrerror, "curl_easy_strerror");
    library.bind(f.slistAppend, "curl_slist_append");
    library.bind(f.slistFreeAll, "curl_slist_free_all");
    library.bind(f.url, "curl_url");
    library.bind(f.urlCleanup, "curl_url_cleanup");
    library.bind(f.urlSet, "curl_url_set");
    library.bind(f.urlGet, "curl_url_get");
    library.bind(f.free, "curl_free");
}

Result<CurlLibrary> load() {
    Result<CurlLibrary> loaded = DynamicLibrary::openFunctions<CurlLibrary>(kSoname, bindEach);
    // The load is tested first: globalInit can be called only once it has been bound.
    if (loaded && loaded.value().globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK)
        return Error::because(std::string(kSoname) + " could not be initialised");
    return loaded;
}

}  // namespace

Result<const CurlLibrary*> curlLibrary() {
    // Set once even when several threads call together. A failure is kept as well, so later calls
    // return the same error without another attempt.
    static const Result<CurlLibrary> loaded = load();
    if (!loaded) return loaded.error();
    return &loaded.value();
}

}  // namespace ef
