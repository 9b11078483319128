#include "platform/os/SystemOpener.h"

#include "platform/os/web/PageFunctions.h"

namespace ef::os {

// A page opens the link in a new tab (no fork, no xdg-open): the browser is the system's handler, and a
// store's listing opens its app where the phone has one.
Result<Done> openWithSystemHandler(const std::string& url) {
    if (ef_open_in_new_tab(url.c_str()) == 0) return Error::because("no page to open the link from");
    return Done{};
}

}  // namespace ef::os
