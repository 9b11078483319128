#pragma once
// Adds the interface's component types and enumerations to a registry, for scene files, and creates the
// interface's modules in a world.

namespace ef {

class ComponentRegistry;
class World;

void registerUiComponents(ComponentRegistry& registry);
// Creates the pointer routing, the keyboard and gamepad focus and the immediate-mode drawing pass (once;
// later calls change nothing).
void installUiModules(World& world);

}  // namespace ef
