include(IncludeLayers)

# Strict warnings on our own targets only; libraries come in as SYSTEM includes.
function(edgefall_target target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror)
  # GCC 12 reports overlapping copies inside std::string's own insert when "literal" + std::string is
  # inlined at -O2 and above: a known false positive of the compiler, not of our code.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  edgefall_check_includes(${target})  # the root is on every path; the layers are held by this check
endfunction()

# A static library of the engine layer or of a game subsystem.
# Usage: edgefall_library(NAME SOURCES a.cpp b.cpp DEPS other_target ...)
function(edgefall_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  edgefall_target(${name})
  if(ARG_DEPS)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  endif()
  if(ARG_PRIVATE_DEPS)
    target_link_libraries(${name} PRIVATE ${ARG_PRIVATE_DEPS})
  endif()
endfunction()
