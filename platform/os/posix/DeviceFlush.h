#pragma once
// Flushing a file (or a folder's entries) to the device: the one call where what was written becomes
// durable. The durable calls (appendToFile, replaceFileAtomically, flushFolder) all go through it, so that
// a platform whose device is elsewhere (the browser's storage) takes its copy at the same moments.

namespace ef::os::posix {

// Flushes what was written through `fd`; false, with errno set, when the device reports an error.
bool flushToDevice(int fd);

}  // namespace ef::os::posix
