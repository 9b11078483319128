# The POSIX implementation of platform/os, and the system libraries it needs.
set(EDGEFALL_OS_SOURCES
  AtomicReplace.cpp
  DynamicLibrary.cpp
  UserDataFolder.cpp
)
set(EDGEFALL_OS_LIBRARIES ${CMAKE_DL_LIBS})
