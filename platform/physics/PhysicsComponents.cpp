/*
 * Makes the physics components known to the registry by type, so that scene data can name them,
 * refer to colliders and spell constraint flags as words.
 */
#include "platform/physics/PhysicsComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/LayerCollisionRule.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace ef {

void registerPhysicsComponents(ComponentRegistry& registry) {
    registry.add<Rigidbody>();
    registry.add<BoxCollider>();
    registry.add<SphereCollider>();
    registry.add<CapsuleCollider>();
    registry.add<MeshCollider>();
    registry.add<CharacterController>();
    registry.add<LayerCollisionRule>();
    // Collider is abstract and cannot be created itself, so it is registered only as a target of
    // references, which may then point to a collider of whatever concrete type.
    registry.addReference<Collider>("Collider");
    using C = RigidbodyConstraints;
    const auto value = [](C c) { return static_cast<int>(c); };
    // The names are written out by hand: a flag added to the enum needs its own row here.
    registry.addEnum<RigidbodyConstraints>({
        {"None", value(C::None)},
        {"FreezePositionX", value(C::FreezePositionX)},
        {"FreezePositionY", value(C::FreezePositionY)},
        {"FreezePositionZ", value(C::FreezePositionZ)},
        {"FreezeRotationX", value(C::FreezeRotationX)},
        {"FreezeRotationY", value(C::FreezeRotationY)},
        {"FreezeRotationZ", value(C::FreezeRotationZ)},
        {"FreezePosition", value(C::FreezePosition)},
        {"FreezeRotation", value(C::FreezeRotation)},
        {"FreezeAll", value(C::FreezeAll)},
    });
}

}  // namespace ef
