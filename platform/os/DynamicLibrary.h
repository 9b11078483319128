#pragma once
// Shared libraries opened while the program runs, for dependencies only some runs use (an upload, a sound
// device): a run that never needs one never maps it, nor the libraries it pulls in. An opened library stays
// open for the rest of the process, so functions taken from it never dangle.

#include <string>

namespace ef {

class DynamicLibrary {
public:
    // Opens the library with the given soname ("libcurl.so.4"), resolving all its symbols now. On failure
    // the library is not open and error() says why.
    explicit DynamicLibrary(const char* soname);

    bool isOpen() const { return handle_ != nullptr; }
    // What went wrong: opening, or the first function that was not found. Empty while all is well.
    const std::string& error() const { return error_; }

    // Sets `function` to the library's function `name`; on failure it is null and error() names it.
    template <class Function>
    void bind(Function*& function, const char* name) {
        function = reinterpret_cast<Function*>(symbol(name));
    }

private:
    void* symbol(const char* name);

    void* handle_ = nullptr;
    std::string soname_;
    std::string error_;
};

}  // namespace ef
