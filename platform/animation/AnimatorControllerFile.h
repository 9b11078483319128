#pragma once
// Loading animator controllers from data/controllers/NAME.controller.json. The format:
//
// clang-format off
//   {
//     "parameters": [ {"name": "Speed", "type": "float", "default": 0},   // float | bool | int | trigger
//                     {"name": "Stop", "type": "bool", "default": true} ],
//     "clips": [ {"name": "Strike", "duration": 0.6, "loop": false,       // seconds; loop: false if left out
//                 "tracks": [ {"path": "Arm/Hand",                        // empty or left out: the entity
//                              "property": "rotation",                    // position | rotation | scale
//                              "keys": [ {"time": 0, "value": [0, 0, 0]}, // rotations in Euler degrees
//                                        {"time": 0.3, "value": [0, 90, 0]} ]} ],
//                 "events": [ {"time": 0.1, "operation": "Swing"},
//                             {"time": 0.2, "operation": "Shake", "argument": 2} ]} ],  // number|bool|string
//     "states": [ {"name": "Idle", "clip": "Idle",                        // clip optional
//                  "hooks": ["EndStrike"],                                // state hook type names
//                  "transitions": [ {"to": "Walk", "exitTime": 0.9,       // exitTime optional
//                                    "conditions": [ {"parameter": "Speed", "is": "greater",
//                                                     "value": 0.1} ]} ]} ],
//     "anyStateTransitions": [ {"to": "Hit", "conditions": [ {"parameter": "Hit", "is": "set"} ]} ],
//     "defaultState": "Idle"                                              // optional: the first state
//   }
// clang-format on
//
// Condition "is": "greater" / "less" (float, int), "equals" / "notEquals" (int), "true" / "false" (bool),
// "set" (trigger). Every section is optional; a file with clips only serves clip players. Keys in
// ascending time within 0..duration. Unknown keys are refused, so a misspelt one does not pass silently.
// Errors name the file, the JSON path ("states[1].transitions[0].to") and what was expected.

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/animation/AnimatorController.h"
#include "platform/core/Result.h"

namespace ef {

class StateHookRegistry;

// dataDir/controllers/NAME.controller.json
std::filesystem::path animatorControllerPath(const std::filesystem::path& dataDir, std::string_view name);

// Loads a controller file. With `hooks`, every state hook type the file names must be registered there.
// The controller is named after the file ("Character" for Character.controller.json).
Result<std::shared_ptr<AnimatorController>> loadAnimatorController(const std::filesystem::path& file,
                                                                   const StateHookRegistry* hooks = nullptr);

// The same from text; `source` names the text in messages and gives the controller's name.
Result<std::shared_ptr<AnimatorController>> parseAnimatorController(std::string_view content,
                                                                    const std::string& source,
                                                                    const StateHookRegistry* hooks = nullptr);

}  // namespace ef
