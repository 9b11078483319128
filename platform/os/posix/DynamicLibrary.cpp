/*
 * Wraps the system's dynamic loader: open() gets a handle, lookups remember the first name not
 * found, and bound() turns that into one error after a batch of binds.
 */
#include "platform/os/DynamicLibrary.h"

#include <dlfcn.h>

namespace ef {

Result<DynamicLibrary> DynamicLibrary::open(const char* soname) {
    void* handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        // Read once into a variable because dlerror() clears its message when called.
        const char* reason = dlerror();
        return Error::because(std::string(soname) + " cannot be loaded (" +
                              (reason ? reason : "no reason given") + ")");
    }
    return DynamicLibrary(handle, soname);
}

void* DynamicLibrary::symbol(const char* name) {
    void* found = dlsym(handle_, name);
    if (!found && firstMissing_.empty()) firstMissing_ = name;
    return found;
}

Result<Done> DynamicLibrary::bound() const {
    if (firstMissing_.empty()) return Done{};
    return Error::because(soname_ + " has no function " + firstMissing_);
}

}  // namespace ef
