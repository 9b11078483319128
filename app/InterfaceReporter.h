#pragma once
// The "interface" section of the state report: where every visible interface element is on the screen,
// so that layouts can be checked from outside the runner.
//
// "interface": {"screen": [w, h],
//   "elements": [{"path", "rect": [x, y, w, h] (pixels, origin bottom-left), "interactive", "interactable",
//                 "text", "textSize": [w, h] (pixels the text needs, outline included)}, ...]}
// An element is a rect transform under an active canvas that is active itself and carries a live image,
// text or button (or joystick); "interactive" is true for buttons and joysticks, "interactable" false for
// a button that is not; "text" and "textSize" only for text.

#include <nlohmann/json_fwd.hpp>

namespace ef {
class World;
}

namespace edgefall {

void reportInterface(ef::World& world, nlohmann::json& section);

}  // namespace edgefall
