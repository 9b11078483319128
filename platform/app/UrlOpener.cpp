/*
 * Checks a web link and hands it on to be opened. openUrl() and isOpenableUrl() share one check,
 * refusal(), so they agree on what is accepted. An accepted link goes to the replacement launcher
 * if one is set, else to the system's opener.
 */
#include "platform/app/UrlOpener.h"

#include "platform/core/Log.h"
#include "platform/os/SystemOpener.h"

namespace ef::application {

namespace {

UrlLauncher& launcher() {
    static UrlLauncher current;
    return current;
}

// Only `text` is lowered, so `prefix` must be given in lower case.
bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// Why `url` is not opened, or null if it may be.
const char* refusal(std::string_view url) {
    std::size_t schemeLength = 0;
    if (startsWithIgnoringCase(url, "https://")) {
        schemeLength = 8;
    } else if (startsWithIgnoringCase(url, "http://")) {
        schemeLength = 7;
    } else {
        return "only http and https links are opened";
    }
    if (url.size() == schemeLength || url[schemeLength] == '/') return "the link has no host";
    for (const char c : url) {
        // Unsigned, because a byte of a non-ASCII UTF-8 letter is negative where char is signed
        // and would count as below 0x20.
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f) return "the link holds a space or a control character";
    }
    return nullptr;
}

}  // namespace

bool isOpenableUrl(std::string_view url) {
    return refusal(url) == nullptr;
}

bool openUrl(std::string_view url) {
    if (const char* why = refusal(url)) {
        log::warning("openUrl: refused \"" + std::string(url) + "\": " + why);
        return false;
    }
    const std::string link(url);
    return launcher() ? launcher()(link) : launchWithSystemOpener(link);
}

void setUrlLauncher(UrlLauncher replacement) {
    launcher() = std::move(replacement);
}

bool launchWithSystemOpener(const std::string& url) {
    if (Result<Done> started = os::openWithSystemHandler(url); !started) {
        log::warning("openUrl: " + started.error().line());
        return false;
    }
    log::info("openUrl: opened " + url);
    return true;
}

}  // namespace ef::application
