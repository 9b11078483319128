# Run by the install (install(SCRIPT)): the fonts of the build's data folder (cmake/DataFolder.cmake) and
# their licences into the installed data folder. The Debian package (EDGEFALL_DEBIAN_PACKAGE, which CPack
# sets) links each font to the file of its Debian font package instead, and depends on those packages: one
# copy of each font on the system, kept up to date by its own package, as Debian asks of packages that use
# packaged fonts. Set before this script: EDGEFALL_FONT_ROWS (cmake/DataFolder.cmake's EDGEFALL_FONTS),
# EDGEFALL_FONTS_FROM (the build's fonts folder) and EDGEFALL_FONTS_TO (relative to the prefix).

set(to "${CMAKE_INSTALL_PREFIX}/${EDGEFALL_FONTS_TO}")
foreach(row IN LISTS EDGEFALL_FONT_ROWS)
  string(REPLACE "|" ";" fields "${row}")
  list(GET fields 0 name)
  list(GET fields 1 system_file)
  list(GET fields 2 package)
  file(INSTALL "${EDGEFALL_FONTS_FROM}/${package}.copyright" DESTINATION "${to}")
  if(EDGEFALL_DEBIAN_PACKAGE)
    set(link "$ENV{DESTDIR}${to}/${name}")
    file(RELATIVE_PATH target "${to}" "${system_file}")  # relative, as Debian wants links within /usr
    message(STATUS "Linking: ${link} -> ${target}")
    file(REMOVE "${link}")
    file(CREATE_LINK "${target}" "${link}" SYMBOLIC)
  else()
    file(INSTALL "${EDGEFALL_FONTS_FROM}/${name}" DESTINATION "${to}")
  endif()
endforeach()
