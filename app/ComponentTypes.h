#pragma once
// Every component type the scene files may name (the engine's and the game's), and every animation state
// hook the animator controllers may name. The runner and the tests that load the shipped scenes use these.

namespace ef {
class ComponentRegistry;
class StateHookRegistry;
}  // namespace ef

namespace edgefall {

void registerAllComponentTypes(ef::ComponentRegistry& registry);
// Register before loading: animators create their state hooks when they bind.
void registerAllStateHooks(ef::StateHookRegistry& hooks);

}  // namespace edgefall
