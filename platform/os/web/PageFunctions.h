#pragma once
// The JavaScript side of the WebAssembly build of platform/os (BrowserSystem.js, linked with every program
// of the build), as C functions.

#include <cstddef>
#include <string>

extern "C" {
int ef_page_storage_folder(char* buffer, int size);
void ef_page_storage_copy();
int ef_process_id();
int ef_process_is_running(int id);
int ef_open_in_new_tab(const char* url);
int ef_program_folder(char* buffer, int size);
}

namespace ef::os::web {

// A path that a JavaScript function writes into a buffer and whose length it returns (0: none).
template <class Writer>
std::string pathFrom(Writer writer) {
    char buffer[1024];
    const int length = writer(buffer, static_cast<int>(sizeof buffer));
    return std::string(buffer, length > 0 ? static_cast<std::size_t>(length) : 0);
}

}  // namespace ef::os::web
