# The build's data folder, ${PROJECT_BINARY_DIR}/data: the one the built executables, tests and benchmarks
# read. Each entry of the source tree's data/ appears in it as a link (an edit to data/ is live at once),
# except fonts/, a folder of its own: the role table of data/fonts/ and, beside it, the font files and
# their licences copied from Debian's font packages. The fonts are never kept in the repository; the
# install and the .deb take them from here (packaging/CMakeLists.txt).

set(EDGEFALL_BUILD_DATA_DIR ${PROJECT_BINARY_DIR}/data)
set(EDGEFALL_BUILD_FONTS_DIR ${EDGEFALL_BUILD_DATA_DIR}/fonts)

# The fonts the role table names: file name | where its Debian package installs it | the package. Each
# package's copyright file (its licence) is copied beside the fonts as PACKAGE.copyright.
set(EDGEFALL_FONTS
    "DejaVuSans.ttf|/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf|fonts-dejavu-core"
    "LeagueSpartan-Bold.otf|/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Bold.otf|fonts-league-spartan"
    "Comfortaa-Bold.ttf|/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf|fonts-comfortaa"
    "forkawesome-webfont.ttf|/usr/share/fonts/truetype/fork-awesome/forkawesome-webfont.ttf|fonts-fork-awesome")

# Splits a row of EDGEFALL_FONTS into <prefix>_NAME, <prefix>_SYSTEM_FILE and <prefix>_PACKAGE.
function(edgefall_font_row row prefix)
  string(REPLACE "|" ";" fields "${row}")
  list(GET fields 0 name)
  list(GET fields 1 system_file)
  list(GET fields 2 package)
  set(${prefix}_NAME ${name} PARENT_SCOPE)
  set(${prefix}_SYSTEM_FILE ${system_file} PARENT_SCOPE)
  set(${prefix}_PACKAGE ${package} PARENT_SCOPE)
endfunction()

# The licence file of a font package as Debian installs it.
function(edgefall_font_licence package out)
  set(${out} /usr/share/doc/${package}/copyright PARENT_SCOPE)
endfunction()

file(MAKE_DIRECTORY ${EDGEFALL_BUILD_FONTS_DIR})

# Links to the source tree's entries; the list is looked at again at every build, so a new folder in
# data/ appears without a fresh configure.
file(GLOB source_entries LIST_DIRECTORIES true CONFIGURE_DEPENDS ${EDGEFALL_SOURCE_DATA_DIR}/*)
foreach(entry IN LISTS source_entries)
  get_filename_component(name ${entry} NAME)
  if(name STREQUAL "fonts")
    continue()
  endif()
  if(NOT IS_SYMLINK ${EDGEFALL_BUILD_DATA_DIR}/${name})
    file(REMOVE_RECURSE ${EDGEFALL_BUILD_DATA_DIR}/${name})
    file(CREATE_LINK ${entry} ${EDGEFALL_BUILD_DATA_DIR}/${name} SYMBOLIC)
  endif()
endforeach()

# The role table and the fonts, copied (a change to any of them configures again).
configure_file(${EDGEFALL_SOURCE_DATA_DIR}/fonts/fonts.json ${EDGEFALL_BUILD_FONTS_DIR}/fonts.json COPYONLY)
foreach(row IN LISTS EDGEFALL_FONTS)
  edgefall_font_row("${row}" font)
  edgefall_font_licence(${font_PACKAGE} licence)
  foreach(needed ${font_SYSTEM_FILE} ${licence})
    if(NOT EXISTS ${needed})
      message(FATAL_ERROR "${needed} is missing: install the Debian package ${font_PACKAGE} (scripts/setup does)")
    endif()
  endforeach()
  configure_file(${font_SYSTEM_FILE} ${EDGEFALL_BUILD_FONTS_DIR}/${font_NAME} COPYONLY)
  configure_file(${licence} ${EDGEFALL_BUILD_FONTS_DIR}/${font_PACKAGE}.copyright COPYONLY)
endforeach()
