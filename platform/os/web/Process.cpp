#include "platform/os/Process.h"

#include "platform/os/web/PageFunctions.h"

namespace ef::os {

// getpid() is always 42 under Emscripten: the number is node's, or the page's own (BrowserSystem.js).
int processId() {
    return ef_process_id();
}

bool isProcessRunning(int id) {
    return id > 0 && ef_process_is_running(id) != 0;
}

// Neither node's emulation nor a page has a file-size limit or its signal.
void reportFileSizeLimitAsError() {}

}  // namespace ef::os
