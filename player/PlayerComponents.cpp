/*
 * Fills the two registries handed in: one with this folder's component types, the other with its
 * animator state hook. A new component type needs its include above and an add call in the first
 * function.
 */
#include "player/PlayerComponents.h"

#include "platform/animation/StateHookRegistry.h"
#include "platform/core/ComponentRegistry.h"
#include "player/Bullet.h"
#include "player/CameraScript.h"
#include "player/CollisionDetector.h"
#include "player/Player.h"
#include "player/PlayerMovement.h"
#include "player/ScalingStateBehaviour.h"
#include "player/ScalpeUpObject.h"
#include "player/SizeBox.h"
#include "player/StrikeInput.h"
#include "player/StrikeSparks.h"
#include "player/TextureAnimation.h"
#include "player/ToolProperties.h"
#include "player/Weapon.h"

void registerPlayerComponents(ef::ComponentRegistry& registry) {
    // each component type of this folder is added here as it is written
    registry.add<Player>();
    registry.add<Bullet>();
    // Pairs each enumerator's text with its number, so the pairs must stay in step with the enum
    // that Bullet declares.
    registry.addEnum<Bullet::TypeofWeapon>({{"Bullet", 0}, {"Missle", 1}});
    registry.add<CameraScript>();
    registry.add<ToolProperties>();
    registry.add<TextureAnimation>();
    registry.add<ScalpeUpObject>();
    registry.add<CollisionDetector>();
    registry.add<Weapon>();
    registry.add<StrikeInput>();
    registry.add<SizeBox>();
    registry.add<StrikeSparks>();
    registry.add<PlayerMovement>();
}

void registerPlayerStateHooks(ef::StateHookRegistry& hooks) {
    // Registered under the class's own constant, so the name is written in one place.
    hooks.add<ScalingStateBehaviour>(ScalingStateBehaviour::kName);
}
