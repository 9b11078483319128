#include "platform/os/DynamicLibrary.h"

#include <dlfcn.h>

namespace ef {

DynamicLibrary::DynamicLibrary(const char* soname) : soname_(soname) {
    handle_ = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* reason = dlerror();
        error_ = soname_ + " cannot be loaded (" + (reason ? reason : "no reason given") + ")";
    }
}

void* DynamicLibrary::symbol(const char* name) {
    if (!handle_) return nullptr;
    void* found = dlsym(handle_, name);
    if (!found && error_.empty()) error_ = soname_ + " has no function " + name;
    return found;
}

}  // namespace ef
