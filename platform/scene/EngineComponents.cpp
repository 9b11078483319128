/*
 * Registers the physics, render, interface and animation component types by passing the one
 * registry to each module's own registration function in turn.
 */
#include "platform/scene/EngineComponents.h"

#include "platform/animation/AnimationComponents.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/UiComponents.h"

namespace ef {

void registerEngineComponents(ComponentRegistry& registry) {
    registerPhysicsComponents(registry);
    registerRenderComponents(registry);
    registerUiComponents(registry);
    registerAnimationComponents(registry);
}

}  // namespace ef
