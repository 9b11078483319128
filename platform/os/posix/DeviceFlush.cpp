/*
 * Turns fsync's zero for success into true, leaving errno for the caller.
 */
#include "platform/os/posix/DeviceFlush.h"

#include <unistd.h>

namespace ef::os::posix {

bool flushToDevice(int fd) {
    return ::fsync(fd) == 0;
}

}  // namespace ef::os::posix
