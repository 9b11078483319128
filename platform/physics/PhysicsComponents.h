#pragma once
// The physics component types, for the scene loader.

namespace ef {

class ComponentRegistry;

// Adds Rigidbody, the colliders and the character controller to the registry, makes Ref<Collider> fields
// loadable, and names the values of the constraint flags.
void registerPhysicsComponents(ComponentRegistry& registry);

}  // namespace ef
