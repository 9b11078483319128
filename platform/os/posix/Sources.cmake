# The POSIX implementation of platform/os, and the system libraries it needs.
set(EDGEFALL_OS_SOURCES
  AtomicReplace.cpp
  Clocks.cpp
  DynamicLibrary.cpp
  Files.cpp
  FolderLock.cpp
  Process.cpp
  SystemOpener.cpp
  UserDataFolder.cpp
  Worker.cpp
)
set(EDGEFALL_OS_LIBRARIES ${CMAKE_DL_LIBS} Threads::Threads)
