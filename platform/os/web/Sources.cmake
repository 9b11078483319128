# The WebAssembly build's implementation of platform/os. Emscripten emulates the POSIX calls (under node
# over the machine's own files, in a page over files in memory), so it takes posix/'s files where the
# emulation serves; where a call has no emulation, or means something else in a page, the file here says
# what the browser build does instead:
#   DeviceFlush     a flush also has the page's IndexedDB take a copy of the data folder
#   UserDataFolder  in a page, the folder the page restored from its IndexedDB before main
#   Worker          no threads (pthreads would need every library rebuilt with them and, in a browser, a
#                   cross-origin-isolated page): the work runs on the owner's thread, at its frame's end
#   DynamicLibrary  refuses (Emscripten's dlopen aborts the program)
#   Process         node's process number, or one for the page (getpid() is always 42); no size limit
#   SystemOpener    a new tab (no fork, no xdg-open)
#   ExecutableFolder  the .js file's folder under node, the root of a page's file system
# BrowserSystem.js is their JavaScript side; IDBFS is Emscripten's IndexedDB file system.
set(EDGEFALL_OS_SOURCES
  ../posix/AtomicReplace.cpp
  ../posix/Clocks.cpp
  ../posix/Files.cpp
  ../posix/FolderLock.cpp
  ../posix/XdgDataFolder.cpp
  DeviceFlush.cpp
  DynamicLibrary.cpp
  ExecutableFolder.cpp
  Process.cpp
  SystemOpener.cpp
  UserDataFolder.cpp
  Worker.cpp
)
set(EDGEFALL_OS_LIBRARIES)
set(EDGEFALL_OS_LINK_OPTIONS "SHELL:--js-library ${CMAKE_CURRENT_LIST_DIR}/BrowserSystem.js" -lidbfs.js)
