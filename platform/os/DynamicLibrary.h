#pragma once
// Shared libraries opened while the program runs, for dependencies only some runs use (an upload, a sound
// device): a run that never needs one never maps it, nor the libraries it pulls in. An opened library stays
// open for the rest of the process, so functions taken from it never dangle.

#include <string>

#include "platform/core/Result.h"

namespace ef {

class DynamicLibrary {
public:
    // Opens the library with the given soname ("libcurl.so.4"), resolving all its symbols now; the error
    // says why it cannot be loaded.
    static Result<DynamicLibrary> open(const char* soname);

    // Sets `function` to the library's function `name`; null when there is none, which bound() then names.
    template <class Function>
    void bind(Function*& function, const char* name) {
        function = reinterpret_cast<Function*>(symbol(name));
    }
    // Done when every function bound so far was found; else the error names the first that was not.
    Result<Done> bound() const;

    // A table of the functions of the library `soname` (a struct of function pointers), filled by
    // `bindEach(library, table)` binding each of them: the table, or why the library cannot be loaded or
    // which function it lacks.
    template <class Table, class BindEach>
    static Result<Table> openFunctions(const char* soname, const BindEach& bindEach) {
        Result<DynamicLibrary> opened = open(soname);
        if (!opened) return opened.error();
        Table table;
        bindEach(opened.value(), table);
        if (Result<Done> found = opened.value().bound(); !found) return found.error();
        return table;
    }

private:
    DynamicLibrary(void* handle, std::string soname) : handle_(handle), soname_(std::move(soname)) {}
    void* symbol(const char* name);

    void* handle_ = nullptr;
    std::string soname_;
    std::string firstMissing_;  // the first function bind() did not find; empty while all were found
};

}  // namespace ef
