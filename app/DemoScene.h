#pragma once
// A small scene built in code: a ring of spinning markers. It lets the runner work before any scene
// file exists, and serves as a smoke test of the frame loop.

namespace ef {
class World;
}

namespace edgefall {

inline constexpr const char* kDemoSceneName = "demo";

void registerDemoScene(ef::World& world);

}  // namespace edgefall
