#include "player/CameraScript.h"

#include "state/MatchState.h"

void CameraScript::describe(ef::TypeBuilder<CameraScript>& t) {
    t.name("CameraScript");
    t.field("player", &CameraScript::player);
    t.field("zposition", &CameraScript::zposition);
    t.field("Distnace", &CameraScript::Distnace);
}

void CameraScript::onUpdate(float /*frameSeconds*/) {
    const MatchRecord* match = MatchState::recordIn(world());
    if (!match || match->gameState != GameState::start) return;
    ef::Entity* followed = player.get();
    if (!followed) return;

    const ef::Vec3 target = followed->transform().position();
    zposition = target.z - Distnace;
    // World coordinates of the player go straight into the local position: the camera sits at the top of
    // the hierarchy, so local and world agree. Its height and rotation are left as the scene set them.
    const float height = transform().localPosition().y;
    transform().setLocalPosition(ef::Vec3(target.x, height, zposition));
}
