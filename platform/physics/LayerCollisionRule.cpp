/*
 * Turns two layer masks into on or off switches for pairs in the physics world's layer matrix.
 */
#include "platform/physics/LayerCollisionRule.h"

#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"

namespace ef {

void LayerCollisionRule::describe(TypeBuilder<LayerCollisionRule>& type) {
    type.name("LayerCollisionRule");
    type.field("layers", &LayerCollisionRule::layers);
    type.field("with", &LayerCollisionRule::with);
}

void LayerCollisionRule::apply(bool collide) {
    PhysicsWorld& physics = world().module<PhysicsWorld>();
    // Every layer of one mask is paired with every layer of the other: 3 against 3 and 5 switches
    // (3,3) and (3,5). If either mask is empty, nothing is switched.
    for (int a = 0; a < 32; ++a) {
        if ((layers & layerBit(a)) == 0) continue;
        for (int b = 0; b < 32; ++b) {
            if ((with & layerBit(b)) != 0) physics.setLayersCollide(a, b, collide);
        }
    }
}

}  // namespace ef
