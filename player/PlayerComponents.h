#pragma once
// Adds the component types of this subsystem to the registry the scene loader reads, and its animation
// state hooks to the registry animator controllers name them from.

namespace ef {
class ComponentRegistry;
class StateHookRegistry;
}  // namespace ef

void registerPlayerComponents(ef::ComponentRegistry& registry);
// Call before loading controllers that name these hooks (the runner does it at start-up).
void registerPlayerStateHooks(ef::StateHookRegistry& hooks);
