#pragma once
// Opening a web link with the system's handler (a browser or a store app). Only http and https links are
// opened; anything else is refused with a log line. The launcher can be replaced, so tests and headless
// runs record the links instead of opening them.

#include <functional>
#include <string>
#include <string_view>

namespace ef {

// Hands an accepted link to the system; true if it was handed over (not whether anything opened).
using UrlLauncher = std::function<bool(const std::string& url)>;

namespace application {

// Opens `url` if it is an http or https link with a host and no spaces or control characters; otherwise
// logs why it was refused and returns false. True when the launcher took the link.
bool openUrl(std::string_view url);
// Whether openUrl would accept `url`.
bool isOpenableUrl(std::string_view url);
// Replaces the launcher (null restores the system one).
void setUrlLauncher(UrlLauncher replacement);
// The system's launcher (os::openWithSystemHandler: on the desktop `xdg-open URL`, never through a
// shell). True if the opener was started; a warning says why not.
bool launchWithSystemOpener(const std::string& url);

}  // namespace application

}  // namespace ef
