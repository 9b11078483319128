/*
 * Registers the two component types of the animation code by adding each to the given registry.
 */
#include "platform/animation/AnimationComponents.h"

#include "platform/animation/Animator.h"
#include "platform/animation/ClipPlayer.h"
#include "platform/core/ComponentRegistry.h"

namespace ef {

void registerAnimationComponents(ComponentRegistry& registry) {
    registry.add<Animator>();
    registry.add<ClipPlayer>();
}

}  // namespace ef
