# The WebAssembly build's implementation of platform/os. Emscripten emulates the POSIX calls (under node
# over the machine's own files), so it takes posix/'s files, except where a call has no emulation: work
# away from the frame runs on the owner's thread (no threads without pthreads, which would need every
# library rebuilt with them and, in a browser, a cross-origin-isolated page).
set(EDGEFALL_OS_SOURCES
  ../posix/AtomicReplace.cpp
  ../posix/Clocks.cpp
  ../posix/DynamicLibrary.cpp
  ../posix/Files.cpp
  ../posix/FolderLock.cpp
  ../posix/Process.cpp
  ../posix/SystemOpener.cpp
  ../posix/UserDataFolder.cpp
  Worker.cpp
)
set(EDGEFALL_OS_LIBRARIES)
