#pragma once
// A small scene built in code: a camera over a floor with a ring of spinning coloured shapes, and a canvas
// with a filled bar and a title. It runs the frame loop and the renderer without any scene file.

namespace ef {
class World;
}

namespace edgefall {

inline constexpr const char* kDemoSceneName = "demo";

void registerDemoScene(ef::World& world);

}  // namespace edgefall
