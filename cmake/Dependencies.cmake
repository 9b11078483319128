# Libraries from Debian's packages (installed by scripts/setup), wrapped as imported targets so that our
# targets link `edgefall::NAME` and see the headers as SYSTEM includes (their warnings are not ours).

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

# Wraps a pkg-config module as edgefall::NAME with SYSTEM include directories.
function(edgefall_pkg name module)
  pkg_check_modules(EF_PKG_${name} REQUIRED IMPORTED_TARGET ${module})
  add_library(edgefall::${name} INTERFACE IMPORTED GLOBAL)
  target_link_libraries(edgefall::${name} INTERFACE PkgConfig::EF_PKG_${name})
  get_target_property(dirs PkgConfig::EF_PKG_${name} INTERFACE_INCLUDE_DIRECTORIES)
  if(dirs)
    set_target_properties(PkgConfig::EF_PKG_${name} PROPERTIES INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${dirs}")
  endif()
endfunction()

# glm: header-only maths.
add_library(edgefall::glm INTERFACE IMPORTED GLOBAL)
find_path(GLM_INCLUDE_DIR glm/glm.hpp REQUIRED)
target_include_directories(edgefall::glm SYSTEM INTERFACE ${GLM_INCLUDE_DIR})

# nlohmann-json: scene, prefab and save files.
find_package(nlohmann_json 3 REQUIRED)
add_library(edgefall::json INTERFACE IMPORTED GLOBAL)
target_link_libraries(edgefall::json INTERFACE nlohmann_json::nlohmann_json)

# Bullet, single precision. Its BulletConfig.cmake is broken, so pkg-config it is.
edgefall_pkg(bullet bullet)

# Recast/Detour/DetourCrowd: no CMake or pkg-config files are shipped.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
foreach(lib Recast Detour DetourCrowd)
  find_library(RECAST_${lib}_LIBRARY ${lib} REQUIRED)
endforeach()
add_library(edgefall::recast INTERFACE IMPORTED GLOBAL)
target_include_directories(edgefall::recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(edgefall::recast INTERFACE ${RECAST_DetourCrowd_LIBRARY} ${RECAST_Detour_LIBRARY}
                                                 ${RECAST_Recast_LIBRARY})

# stb: PNG load/write, TrueType and the Ogg Vorbis decoder of the clips (implementations in libstb).
edgefall_pkg(stb stb)

# libvorbisenc, with the libvorbis and libogg it calls into: sfxgen's encoder of the clips. The browser
# build decodes clips (stb_vorbis) and writes none, so it goes without.
if(NOT EMSCRIPTEN)
  edgefall_pkg(vorbisenc "vorbisenc;vorbis;ogg")
endif()

# libcurl: the analytics upload. Only its headers at build time: the upload opens the library when it first
# runs (platform/sdk/CurlLibrary.h), so the packages name it as a dependency of their own.
find_path(CURL_INCLUDE_DIR curl/curl.h REQUIRED)
add_library(edgefall::curl INTERFACE IMPORTED GLOBAL)
target_include_directories(edgefall::curl SYSTEM INTERFACE ${CURL_INCLUDE_DIR})

# fmt.
find_package(fmt REQUIRED)
add_library(edgefall::fmt INTERFACE IMPORTED GLOBAL)
target_link_libraries(edgefall::fmt INTERFACE fmt::fmt)

# CLI11: the runner's command line.
find_package(CLI11 CONFIG REQUIRED)
add_library(edgefall::cli11 INTERFACE IMPORTED GLOBAL)
target_link_libraries(edgefall::cli11 INTERFACE CLI11::CLI11)

# cpp-httplib: loopback servers in tests (flags from pkg-config).
edgefall_pkg(httplib cpp-httplib)

# The JVM, for the Java bridge's real test.
find_package(JNI COMPONENTS JVM)
if(JNI_FOUND)
  add_library(edgefall::jni INTERFACE IMPORTED GLOBAL)
  target_include_directories(edgefall::jni SYSTEM INTERFACE ${JNI_INCLUDE_DIRS})
  target_link_libraries(edgefall::jni INTERFACE ${JNI_LIBRARIES})
  find_package(Java COMPONENTS Development)
endif()

if(EDGEFALL_BUILD_DESKTOP)
  # SDL2 (window, input, gamepads), OpenGL 3.3 core, Dear ImGui for the developer overlay.
  find_package(SDL2 REQUIRED)
  add_library(edgefall::sdl2 INTERFACE IMPORTED GLOBAL)
  target_link_libraries(edgefall::sdl2 INTERFACE SDL2::SDL2)
  find_package(OpenGL REQUIRED COMPONENTS OpenGL)
  add_library(edgefall::gl INTERFACE IMPORTED GLOBAL)
  target_link_libraries(edgefall::gl INTERFACE OpenGL::GL)
  edgefall_pkg(imgui imgui)
  # SDL2_mixer: the sound device (voices and the music loop). The backend builds against its headers and
  # opens the library with the first device (platform/backends/mixer/MixerLibrary.h), so the packages name it as
  # a dependency of their own; tests that look into the mixer link it.
  edgefall_pkg(sdl2_mixer SDL2_mixer)
  add_library(edgefall::sdl2_mixer_headers INTERFACE IMPORTED GLOBAL)
  target_include_directories(edgefall::sdl2_mixer_headers SYSTEM INTERFACE ${EF_PKG_sdl2_mixer_INCLUDE_DIRS})
endif()

if(EDGEFALL_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(EDGEFALL_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
