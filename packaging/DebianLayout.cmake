# Run by the install (install(SCRIPT)), after the executable is in place: in the Debian package
# (EDGEFALL_DEBIAN_PACKAGE, which CPack sets) the executable of a Section games package lives in
# /usr/games, as Debian asks. Its data is still at ../share/edgefall from there. A plain install keeps
# bin/, which is on a user's PATH under any prefix. Set before this script: EDGEFALL_BINDIR.

if(EDGEFALL_DEBIAN_PACKAGE)
  set(usr "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
  file(MAKE_DIRECTORY "${usr}/games")
  file(RENAME "${usr}/${EDGEFALL_BINDIR}/edgefall" "${usr}/games/edgefall")
  message(STATUS "Moved: ${usr}/games/edgefall")
  file(GLOB left "${usr}/${EDGEFALL_BINDIR}/*")
  if(NOT left)
    file(REMOVE_RECURSE "${usr}/${EDGEFALL_BINDIR}")
  endif()
endif()
