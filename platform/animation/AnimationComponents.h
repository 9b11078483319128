#pragma once
// Adds the animation component types (Animator, ClipPlayer) to a registry for scene files.

namespace ef {

class ComponentRegistry;

void registerAnimationComponents(ComponentRegistry& registry);

}  // namespace ef
