#pragma once
// Makes the navigation components loadable from scene files.

namespace ef {

class ComponentRegistry;

// Adds NavMeshBuilder and NavAgent.
void registerNavigationComponents(ComponentRegistry& registry);

}  // namespace ef
