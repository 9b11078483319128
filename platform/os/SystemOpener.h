#pragma once
// Handing a link to the system's own handler for it (a browser, a store app).

#include <string>

#include "platform/core/Result.h"

namespace ef::os {

// Hands `url` to the system's handler without a shell: on the desktop `xdg-open URL` runs as a detached
// process started from an argument vector, so nothing in the link is interpreted and the caller never
// waits for it. Done once the handler has started (not once anything opened); an error saying why when
// it could not be started.
Result<Done> openWithSystemHandler(const std::string& url);

}  // namespace ef::os
