# Which of our folders a source file may include from, so that every dependency points one way.
#
# The engine layer is layered inside too, from the bottom up:
#   core                                        entities, components, the world, the log
#   os                                          the operating system: files, clocks, URLs, libraries
#   physics navigation animation tween          the simulation
#   audio store app sdk android                 the services
#   render                                      the rendering model
#   ui                                          the interface, drawn through the rendering model
#   scene                                       the scene loader, which knows every engine component
#   backends/gl backends/mixer backends/sdl     one outside library each, implementing what lies below
#   backends/web                                (the browser's own: its fetch, its vibration)
# The game sits on the whole engine layer: the services, then the match's shared state, then the player
# and the enemies, then the match flow, then the menu and the presentation, up to the executables, the
# tests and the benchmarks, which may include everything.
#
# Each rule is "FOLDER=ROOT ROOT ...": a file under FOLDER may include our headers under those roots (and
# under FOLDER itself). The longest FOLDER that holds a file gives its rule; a file no rule holds is not
# checked. An include whose first folder is none of EDGEFALL_INCLUDE_ROOTS is a library's or the
# compiler's and is not checked either.
set(EDGEFALL_INCLUDE_ROOTS platform services state match player enemies meta presentation app tools tests bench)
set(EDGEFALL_INCLUDE_RULES
  "platform/core="
  "platform/os=platform/core"
  "platform/physics=platform/core platform/os"
  "platform/navigation=platform/core platform/os platform/physics"
  "platform/animation=platform/core platform/os"
  "platform/tween=platform/core platform/os"
  "platform/audio=platform/core platform/os"
  "platform/store=platform/core platform/os"
  "platform/app=platform/core platform/os"
  "platform/sdk=platform/core platform/os platform/store"
  "platform/android=platform/core platform/os"
  "platform/render=platform/core platform/os"
  "platform/ui=platform/core platform/os platform/render platform/audio platform/tween"
  "platform/scene=platform/core platform/os platform/physics platform/navigation platform/animation platform/tween platform/audio platform/render platform/ui"
  "platform/backends/gl=platform/core platform/os platform/render platform/ui"
  "platform/backends/mixer=platform/core platform/os platform/audio"
  "platform/backends/sdl=platform/core platform/os platform/sdk"
  "platform/backends/web=platform/core platform/os platform/sdk"
  "services=platform"
  "state=platform"
  "player=platform state services"
  "enemies=platform state services"
  "match=platform state player enemies services"
  "meta=platform state match player services"
  "presentation=platform state match player services"
  "tools=platform state"
)

# Adds to `target` a build step that refuses it when one of its files (its sources and the headers under
# the calling folder) includes against the rules above.
function(edgefall_check_includes target)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  edgefall_include_rule("${folder}/" rule)
  if(rule STREQUAL "")
    return()  # executables, tests and benchmarks may include everything
  endif()
  get_target_property(sources ${target} SOURCES)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  set(files)
  foreach(source IN LISTS sources headers)
    get_filename_component(path ${source} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    list(APPEND files ${path})
  endforeach()
  list(REMOVE_DUPLICATES files)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}.includes-checked)
  string(REPLACE ";" "|" file_list "${files}")
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR} "-DFILES=${file_list}" -DSTAMP=${stamp}
            -P ${PROJECT_SOURCE_DIR}/cmake/CheckIncludes.cmake
    DEPENDS ${files} ${PROJECT_SOURCE_DIR}/cmake/CheckIncludes.cmake ${PROJECT_SOURCE_DIR}/cmake/IncludeLayers.cmake
    COMMENT "Checking the includes of ${target}"
    VERBATIM)
  add_custom_target(${target}_includes DEPENDS ${stamp})
  add_dependencies(${target} ${target}_includes)
endfunction()

# The rule for a path relative to the source root ending in "/": the roots it may include besides its own
# folder, as "FOLDER=ROOTS", or "" when no rule holds it.
function(edgefall_include_rule path out)
  set(best "")
  set(best_length 0)
  foreach(rule IN LISTS EDGEFALL_INCLUDE_RULES)
    string(FIND "${rule}" "=" at)
    string(SUBSTRING "${rule}" 0 ${at} folder)
    string(LENGTH "${folder}" length)
    string(FIND "${path}" "${folder}/" start)
    if(start EQUAL 0 AND length GREATER best_length)
      set(best "${rule}")
      set(best_length ${length})
    endif()
  endforeach()
  set(${out} "${best}" PARENT_SCOPE)
endfunction()
