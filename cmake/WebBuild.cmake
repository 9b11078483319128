# Flags of the WebAssembly build (the web preset, cmake/WebToolchain.cmake).
#
# The code catches exceptions (the JSON reader's, the command line's), which Emscripten compiles only when
# asked, and every program's heap grows as needed. Two kinds of program come out of it: the page's game
# (app/web), and programs that node runs (the unit tests, the tools, the headless runner edgefall-node.js),
# which read and write the machine's own files (NODERAWFS), see node's environment, and exit the runtime
# when main returns, as a native process does (static destructors run, the exit code is main's).
# Emscripten's own SDL 1 (USE_SDL defaults to 1) would put its headers ahead of SDL2's on every include
# path; the game uses the SDL2 that scripts/web-deps builds.
add_compile_options(-fexceptions -sUSE_SDL=0)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1 -sUSE_SDL=0)

set(EDGEFALL_NODE_LINK_OPTIONS -sNODERAWFS=1 -sEXIT_RUNTIME=1
    "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/platform/os/web/NodeEnvironment.js")

# Links `target` as a program that node runs.
function(edgefall_runs_under_node target)
  target_link_options(${target} PRIVATE ${EDGEFALL_NODE_LINK_OPTIONS})
endfunction()

# A new list of libraries from scripts/web-deps configures the tree again.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${EDGEFALL_WEB_DEPS_LIST})
