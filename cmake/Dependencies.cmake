# Libraries from Debian's packages (installed by scripts/setup), wrapped as imported targets so that our
# targets link `edgefall::NAME` and see the headers as SYSTEM includes.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

# glm: header-only maths.
find_package(glm CONFIG QUIET)
add_library(edgefall::glm INTERFACE IMPORTED GLOBAL)
if(TARGET glm::glm)
  target_link_libraries(edgefall::glm INTERFACE glm::glm)
else()
  find_path(GLM_INCLUDE_DIR glm/glm.hpp REQUIRED)
  target_include_directories(edgefall::glm SYSTEM INTERFACE ${GLM_INCLUDE_DIR})
endif()

if(EDGEFALL_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(EDGEFALL_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
