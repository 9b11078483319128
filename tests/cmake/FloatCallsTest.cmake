# Run as a script: cmake -DROOT=<source root> -P FloatCallsTest.cmake
# Fails, naming the file and line, where the engine, the game, the runner or texgen calls the C library's
# float functions (std::sin, atan2f, ...) or glm's functions that call them (angleAxis, slerp, rotate,
# perspective...) instead of platform/core/FloatMath.h: those may round differently on another platform,
# and a recording made on one would then play another game on the other. The patterns are checked
# against a table of lines first, so that a pattern that no longer catches anything fails too.
cmake_minimum_required(VERSION 3.25)

set(names "sin|cos|tan|asin|acos|atan|atan2|sinh|cosh|tanh|asinh|acosh|atanh|exp|exp2|expm1|log|log2|log10|log1p|pow|hypot|cbrt")
set(cNames "sinf|cosf|sincosf|tanf|asinf|acosf|atanf|atan2f|sinhf|coshf|tanhf|expf|exp2f|expm1f|logf|log2f|log10f|log1pf|powf|hypotf|cbrtf")
set(glmNames "${names}|angleAxis|slerp|eulerAngles|rotate|perspective[A-Za-z_]*|lookAt[A-Za-z_]*|quatLookAt[A-Za-z_]*|angle|axis|pitch|yaw|roll|orientedAngle")
set(patterns
  "std::(${names})\\("
  "glm::(${glmNames})([^A-Za-z0-9_]|$)"
  "(^|[^A-Za-z0-9_.])(${cNames})\\(")

function(offending line result)
  set(hit 0)
  foreach(pattern IN LISTS patterns)
    if(line MATCHES "${pattern}")
      set(hit 1)
    endif()
  endforeach()
  set(${result} ${hit} PARENT_SCOPE)
endfunction()

# The patterns themselves: lines each must catch, then lines each must let through.
set(caught
  "x = std::sin(a)" "std::atan2(y, x)" "float h = std::hypot(a, b)" "std::exp2(byWidth)"
  "glm::angleAxis(glm::radians(d), up)" "glm::slerp(a, b, t)" "glm::perspectiveLH_NO(f, a, n, m)"
  "glm::rotate(m, a, axis)" "return sinf(x)" "(powf(x, y))")
set(allowed
  "x = ef::math::sin(a)" "math::atan2(y, x)" "std::sqrt(x)" "std::fmod(x, y)" "glm::radians(d)"
  "glm::normalize(v)" "glm::length(v)" "std::sinh_like(x)" "// v(t) = v0 · exp(-drag · t)" "logf_table(3)")
foreach(line IN LISTS caught)
  offending("${line}" hit)
  if(NOT hit)
    message(FATAL_ERROR "the check lets through: ${line}")
  endif()
endforeach()
foreach(line IN LISTS allowed)
  offending("${line}" hit)
  if(hit)
    message(FATAL_ERROR "the check refuses: ${line}")
  endif()
endforeach()

# The tools: texgen draws with the engine's functions, so that its committed pictures are what it draws on
# every platform; levelgen and sfxgen compute in double, which FloatMath.h does not offer, and their
# committed output is compared with what they write on every platform (the LevelContent and SoundContent
# tests, in the web build too).
file(GLOB_RECURSE files RELATIVE ${ROOT}
  ${ROOT}/platform/*.cpp ${ROOT}/platform/*.h ${ROOT}/app/*.cpp ${ROOT}/app/*.h ${ROOT}/state/*.cpp ${ROOT}/state/*.h
  ${ROOT}/match/*.cpp ${ROOT}/match/*.h ${ROOT}/player/*.cpp ${ROOT}/player/*.h ${ROOT}/enemies/*.cpp
  ${ROOT}/enemies/*.h ${ROOT}/meta/*.cpp ${ROOT}/meta/*.h ${ROOT}/presentation/*.cpp ${ROOT}/presentation/*.h
  ${ROOT}/services/*.cpp ${ROOT}/services/*.h ${ROOT}/tools/texgen/*.cpp ${ROOT}/tools/texgen/*.h)
set(found 0)
foreach(file IN LISTS files)
  if(file STREQUAL "platform/core/CMathNames.cpp")
    continue()  # where the C names are defined, over the engine's functions
  endif()
  # One list element a line: the semicolons and brackets of the code would split or join elements.
  file(READ ${ROOT}/${file} text)
  string(REGEX REPLACE "[][;]" " " text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    offending("${line}" hit)
    if(hit)
      message(NOTICE "${file}:${number}: the C library's float function; use ef::math (platform/core/FloatMath.h): ${line}")
      set(found 1)
    endif()
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "calls of float functions that round differently on other platforms")
endif()
