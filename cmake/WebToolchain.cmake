# The web preset's toolchain: Debian's Emscripten, finding the third-party libraries only in the prefixes
# that scripts/web-deps built for wasm (listed in build/web-deps/web-deps.cmake), never the host's.

set(EDGEFALL_EMSCRIPTEN_ROOT /usr/share/emscripten)
if(NOT EXISTS ${EDGEFALL_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake)
  message(FATAL_ERROR "Emscripten is not installed in ${EDGEFALL_EMSCRIPTEN_ROOT} (scripts/setup installs it)")
endif()
get_filename_component(EDGEFALL_WEB_DEPS_LIST ${CMAKE_CURRENT_LIST_DIR}/../build/web-deps/web-deps.cmake ABSOLUTE)
if(NOT EXISTS ${EDGEFALL_WEB_DEPS_LIST})
  message(FATAL_ERROR "${EDGEFALL_WEB_DEPS_LIST} is missing: run scripts/web-deps to build the libraries for wasm")
endif()
include(${EDGEFALL_WEB_DEPS_LIST})

# Tests and generated programs run under node. Node 18 and later fetch the .wasm through their own fetch,
# which refuses a plain path; without it the loader reads the file.
find_program(EDGEFALL_NODE node REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${EDGEFALL_NODE} --no-experimental-fetch)

include(${EDGEFALL_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake)

list(APPEND CMAKE_FIND_ROOT_PATH ${EDGEFALL_WEB_PREFIXES})
set(_edgefall_pkg_dirs)
foreach(prefix IN LISTS EDGEFALL_WEB_PREFIXES)
  list(APPEND _edgefall_pkg_dirs ${prefix}/lib/pkgconfig ${prefix}/share/pkgconfig)
endforeach()
string(REPLACE ";" ":" _edgefall_pkg_dirs "${_edgefall_pkg_dirs}")
set(ENV{PKG_CONFIG_LIBDIR} "${_edgefall_pkg_dirs}")
set(ENV{PKG_CONFIG_PATH} "")

# The link runs emcc's JavaScript optimiser, which needs Debian's acorn module: a node that is not
# Debian's does not look in /usr/share/nodejs by itself.
set(CMAKE_C_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
