#include "platform/os/DynamicLibrary.h"

namespace ef {

// A WebAssembly program opens no library at run time (Emscripten's dlopen would abort it): every library
// is refused, which the callers take as a missing one (no upload through libcurl, no SDL_mixer to open).
Result<DynamicLibrary> DynamicLibrary::open(const char* soname) {
    return Error::because(std::string(soname) +
                          " cannot be loaded (this build opens no library at run time)");
}

// Never reached by a caller that checks open()'s result: no library is open, so there is no handle.
void* DynamicLibrary::symbol(const char* name) {
    (void)handle_;
    if (firstMissing_.empty()) firstMissing_ = name;
    return nullptr;
}

Result<Done> DynamicLibrary::bound() const {
    if (firstMissing_.empty()) return Done{};
    return Error::because(soname_ + " has no function " + firstMissing_);
}

}  // namespace ef
