# Run as a script: cmake -DROOT=<source root> -P ScratchPathsTest.cmake
# Fails, naming the file and line, where a test builds a path in the system's temporary folder itself (a
# fixed or guessable name there is shared by two test runs on one machine, which then break each other)
# instead of taking a fresh folder from tests/support/TempFolder.h.
cmake_minimum_required(VERSION 3.25)

file(GLOB_RECURSE files RELATIVE ${ROOT}
  ${ROOT}/tests/*.cpp ${ROOT}/tests/*.h ${ROOT}/tests/*.sh)
set(found 0)
foreach(file IN LISTS files)
  if(file MATCHES "^tests/support/")
    continue()  # where the fresh folders are made
  endif()
  file(STRINGS ${ROOT}/${file} lines)
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    # (The X server's sockets in /tmp/.X11-unix are no scratch path.)
    if(line MATCHES "temp_directory_path|mkdtemp|\"/tmp/|\"/tmp\"" AND NOT line MATCHES "/tmp/\\.X11-unix/")
      message(NOTICE "${file}:${number}: a scratch path of its own; use eftest::TempFolder: ${line}")
      set(found 1)
    endif()
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "tests that make their own scratch paths")
endif()
