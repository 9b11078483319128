# Flags of the WebAssembly build (the web preset, cmake/WebToolchain.cmake).
#
# The code catches exceptions (the JSON reader's, the command line's), which Emscripten compiles only when
# asked. Every executable of this build runs under node for now (the unit tests, the headless runner): it
# reads and writes the machine's own files (NODERAWFS), its heap grows as needed, and leaving main exits
# the runtime as a native process does (static destructors run, the exit code is main's).
add_compile_options(-fexceptions)
add_link_options(-fexceptions -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1)

# A new list of libraries from scripts/web-deps configures the tree again.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${EDGEFALL_WEB_DEPS_LIST})
