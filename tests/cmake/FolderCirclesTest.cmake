# Run as a script: cmake -DROOT=<source root> -P FolderCirclesTest.cmake
# Fails when two of our folders include each other: the engine's folders one by one (platform/render,
# platform/backends/gl, ...; an internal/ folder counts as its parent), the game's and the tools' folders
# as a whole. The layer rules forbid such a pair; this looks at the tree itself, so a rule that lets a
# pair through is caught too.
cmake_minimum_required(VERSION 3.25)

# The folder a path relative to the source root belongs to, or "" for a path outside our folders.
function(folder_of path out)
  string(REPLACE "/" ";" parts "${path}")
  list(LENGTH parts count)
  list(GET parts 0 first)
  set(folder "")
  if(first STREQUAL "platform" AND count GREATER 2)
    list(GET parts 1 second)
    set(folder "platform/${second}")
    if(second STREQUAL "backends" AND count GREATER 3)
      list(GET parts 2 third)
      set(folder "platform/backends/${third}")
    endif()
  elseif(first MATCHES "^(services|state|match|player|enemies|meta|presentation|app|tools)$" AND count GREATER 1)
    set(folder "${first}")
  endif()
  set(${out} "${folder}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE sources RELATIVE ${ROOT}
  ${ROOT}/platform/*.h ${ROOT}/platform/*.cpp
  ${ROOT}/services/*.h ${ROOT}/services/*.cpp ${ROOT}/state/*.h ${ROOT}/state/*.cpp
  ${ROOT}/match/*.h ${ROOT}/match/*.cpp ${ROOT}/player/*.h ${ROOT}/player/*.cpp
  ${ROOT}/enemies/*.h ${ROOT}/enemies/*.cpp ${ROOT}/meta/*.h ${ROOT}/meta/*.cpp
  ${ROOT}/presentation/*.h ${ROOT}/presentation/*.cpp ${ROOT}/app/*.h ${ROOT}/app/*.cpp
  ${ROOT}/tools/*.h ${ROOT}/tools/*.cpp)
if(NOT sources)
  message(FATAL_ERROR "no sources under ${ROOT}")
endif()

set(edges)
foreach(source IN LISTS sources)
  folder_of("${source}" from)
  file(STRINGS ${ROOT}/${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
  foreach(line IN LISTS lines)
    string(REGEX MATCH "[\"<]([^\">]+)[\">]" _ "${line}")
    folder_of("${CMAKE_MATCH_1}" to)
    if(to STREQUAL "" OR to STREQUAL from OR NOT EXISTS ${ROOT}/${CMAKE_MATCH_1})
      continue()
    endif()
    list(APPEND edges "${from}>${to}")
    set(example_${from}_${to} "${source} includes ${CMAKE_MATCH_1}")
  endforeach()
endforeach()
list(REMOVE_DUPLICATES edges)

set(circles 0)
foreach(edge IN LISTS edges)
  string(REPLACE ">" ";" pair "${edge}")
  list(GET pair 0 a)
  list(GET pair 1 b)
  if("${b}>${a}" IN_LIST edges AND a STRLESS b)
    message(NOTICE "${a} and ${b} include each other: ${example_${a}_${b}}; ${example_${b}_${a}}")
    math(EXPR circles "${circles} + 1")
  endif()
endforeach()
list(LENGTH edges edge_count)
if(circles)
  message(FATAL_ERROR "${circles} pairs of folders include each other")
endif()
message(STATUS "${edge_count} folder dependencies, none of them both ways")
