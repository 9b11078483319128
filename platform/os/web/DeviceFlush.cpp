#include "platform/os/posix/DeviceFlush.h"

#include <unistd.h>

#include "platform/os/web/PageFunctions.h"

namespace ef::os::posix {

// The device of a page is its IndexedDB: the flush in memory is nothing, and the page's storage takes its
// copy once the code that flushed has returned to the browser (BrowserSystem.js), so that a durable call
// is on its way into the storage when it returns. Under node the machine's own fsync is the flush.
bool flushToDevice(int fd) {
    if (::fsync(fd) != 0) return false;
    ef_page_storage_copy();
    return true;
}

}  // namespace ef::os::posix
