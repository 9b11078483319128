# Each case is "FILE|INCLUDE LINE|OUTCOME": FILE (under a scratch root) holds the one line, and the check
# either lets it through ("allowed") or refuses it ("refused") with a message naming the file and line 2.
cmake_minimum_required(VERSION 3.25)

set(cases
  "platform/physics/A.cpp|#include \"match/GameManager.h\"|refused"
  "platform/core/A.h|#include <player/Player.h>|refused"
  "platform/core/A.cpp|#include \"platform/physics/Collider.h\"|refused"
  "platform/core/A.cpp|#include \"platform/core/World.h\"|allowed"
  "platform/core/A.cpp|#include <nlohmann/json.hpp>|allowed"
  "platform/physics/internal/A.cpp|#include \"platform/core/World.h\"|allowed"
  "platform/physics/A.cpp|#include \"platform/navigation/NavAgent.h\"|refused"
  "platform/navigation/A.cpp|#include \"platform/physics/Collider.h\"|allowed"
  "platform/store/A.cpp|#include \"platform/os/Files.h\"|allowed"
  "platform/os/A.cpp|#include \"platform/store/PrefStore.h\"|refused"
  "platform/render/A.cpp|#include \"platform/ui/Image.h\"|refused"
  "platform/ui/A.cpp|#include \"platform/render/Sprite.h\"|allowed"
  "platform/ui/A.cpp|#include \"platform/backends/gl/GlRenderer.h\"|refused"
  "platform/backends/gl/A.cpp|#include \"platform/ui/Text.h\"|allowed"
  "platform/backends/gl/A.cpp|#  include \"services/SoundCues.h\"|refused"
  "platform/backends/mixer/A.cpp|#include \"platform/render/Mesh.h\"|refused"
  "platform/audio/A.cpp|#include \"platform/backends/mixer/MixerBackend.h\"|refused"
  "platform/scene/A.cpp|#include \"platform/ui/Button.h\"|allowed"
  "platform/ui/A.cpp|#include \"platform/scene/SceneLibrary.h\"|refused"
  "services/A.cpp|#include \"state/Panel.h\"|refused"
  "state/A.h|#include \"match/GameManager.h\"|refused"
  "state/A.h|#include \"state/MatchTypes.h\"|allowed"
  "player/A.cpp|#include \"match/GamePlay.h\"|refused"
  "player/A.cpp|#include \"enemies/Enemy.h\"|refused"
  "player/A.cpp|#include \"state/MatchState.h\"|allowed"
  "enemies/A.cpp|#include \"player/Player.h\"|refused"
  "enemies/A.cpp|#include \"services/SoundCues.h\"|allowed"
  "match/A.cpp|#include \"player/Player.h\"|allowed"
  "match/A.cpp|#include \"meta/Coin.h\"|refused"
  "meta/A.cpp|#include \"presentation/PauseMenu.h\"|refused"
  "tools/levelgen/A.cpp|#include \"match/GamePlay.h\"|refused"
  "tools/levelgen/A.cpp|#include \"state/WaveSlots.h\"|allowed"
  "app/A.cpp|#include \"meta/MainMenu.h\"|allowed"
  "app/bot/A.cpp|#include \"match/GamePlay.h\"|allowed"
)

set(failures 0)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 path)
  list(GET parts 1 line)
  list(GET parts 2 expected)
  file(REMOVE_RECURSE ${SCRATCH})
  file(WRITE ${SCRATCH}/${path} "// a file\n${line}\n")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DROOT=${SCRATCH} -DFILES=${SCRATCH}/${path} -P ${CHECKER}
    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(code EQUAL 0)
    set(outcome allowed)
  else()
    set(outcome refused)
  endif()
  if(NOT outcome STREQUAL expected)
    message(NOTICE "${path} with ${line}: ${outcome}, expected ${expected}\n${err}")
    math(EXPR failures "${failures} + 1")
  elseif(outcome STREQUAL refused AND NOT err MATCHES "${path}:2: includes")
    message(NOTICE "${path} with ${line}: refused without naming the file and line\n${err}")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "${failures} include cases went wrong")
endif()
