# Run as a script: cmake -DEXECUTABLE=<the runner> -DNAMES=<sinf;cosf;...> -P LibrariesBindEngineMathTest.cmake
# Fails unless every call of the float functions that Debian's shared Bullet and Recast/Detour make binds
# to the runner's own definitions (platform/core/CMathNames.cpp, exported by the executable) rather than to
# libm's, as the dynamic linker reports it. LD_BIND_NOW makes it bind every symbol at start-up, so a run
# that only prints the help shows them all; lazily bound, the same lookup happens at the first call.
cmake_minimum_required(VERSION 3.25)

execute_process(
  COMMAND ${CMAKE_COMMAND} -E env LD_BIND_NOW=1 LD_DEBUG=bindings ${EXECUTABLE} --help
  OUTPUT_QUIET ERROR_VARIABLE log RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${EXECUTABLE} --help failed (${status})")
endif()

# Lines such as: binding file /lib/.../libBulletDynamics.so.3.24 [0] to ./edgefall [0]: normal symbol `sinf' [GLIBC_2.2.5]
string(REPLACE "\n" ";" lines "${log}")
list(JOIN NAMES "|" namePattern)
get_filename_component(executableName ${EXECUTABLE} NAME)
set(bound)
set(wrong)
foreach(line IN LISTS lines)
  if(line MATCHES "binding file ([^ ]*/)?(lib(Bullet[A-Za-z]*|LinearMath|Recast|Detour[A-Za-z]*))\\.so[.0-9]* \\[[0-9]+\\] to ([^ ]+) \\[[0-9]+\\]: normal symbol `(${namePattern})'")
    set(library ${CMAKE_MATCH_2})
    set(target ${CMAKE_MATCH_4})
    set(name ${CMAKE_MATCH_5})
    get_filename_component(targetName ${target} NAME)
    if(targetName STREQUAL executableName)
      list(APPEND bound "${library}:${name}")
    else()
      list(APPEND wrong "${library}'s ${name} binds to ${target}")
    endif()
  endif()
endforeach()
if(wrong)
  list(JOIN wrong "\n  " wrong)
  message(FATAL_ERROR "float functions of the libraries bound elsewhere than the runner:\n  ${wrong}")
endif()

# What the libraries import today (nm -D --undefined-only; the names without their versions): a binding missing from here means the runner
# stopped exporting the name, or the dynamic linker's report changed and the check above saw nothing.
# Detour itself calls only sqrtf, which rounds the same everywhere.
set(expected
  libBulletDynamics:sinf libBulletDynamics:cosf libBulletDynamics:sincosf
  libBulletDynamics:asinf libBulletDynamics:acosf libBulletDynamics:atan2f
  libBulletDynamics:powf
  libBulletCollision:sinf libBulletCollision:cosf libBulletCollision:sincosf
  libBulletCollision:acosf libBulletCollision:atan2f
  libLinearMath:sincosf libLinearMath:powf
  libRecast:cosf libDetourCrowd:sincosf)
foreach(binding IN LISTS expected)
  if(NOT binding IN_LIST bound)
    message(FATAL_ERROR "no binding of ${binding} to ${executableName} in the dynamic linker's report")
  endif()
endforeach()
list(LENGTH bound count)
message(STATUS "${count} bindings of the libraries' float functions, all to ${executableName}")
