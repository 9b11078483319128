/*
 * On update, copies the anchor's world position and rotation onto the front weapon, overwriting
 * whatever pose it had. While the missile tool's window is open the copy is skipped, so the weapon
 * stays free until the window closes and then snaps back to the anchor.
 */
#include "player/Weapon.h"

#include "platform/physics/Rigidbody.h"
#include "player/PerTool.h"
#include "player/Player.h"
#include "player/ScalpeUpObject.h"
#include "state/MatchState.h"

void Weapon::describe(ef::TypeBuilder<Weapon>& t) {
    t.name("Weapon");
    t.field("rb", &Weapon::rb);
    t.field("FrontWeapon", &Weapon::FrontWeapon);
    t.field("corenerweapons", &Weapon::corenerweapons);
    t.field("ScaleWeapon", &Weapon::ScaleWeapon);
    t.field("playerScript", &Weapon::playerScript);
}

namespace {

// Whether the missile tool's strike window is open: the front weapon then stays where it is.
bool launcherWindowOpen(const Player* player, const MatchRecord* match) {
    // A missing player, match record or detector counts as a closed window, so the weapon goes on
    // following its anchor.
    if (!player || !match || match->SelectedType != ToolType::Tool3) return false;
    const ScalpeUpObject* detector = perTool(player->_ScaleUpWeapon, match->toolIndex());
    return detector && detector->isfire;
}

}  // namespace

void Weapon::onUpdate(float /*frameSeconds*/) {
    if (launcherWindowOpen(playerScript.get(), MatchState::recordIn(world()))) return;
    ef::Entity* front = FrontWeapon.get();
    const ef::Entity* anchor = corenerweapons.get();
    if (!front || !anchor) return;
    front->transform().setPositionAndRotation(anchor->transform().position(), anchor->transform().rotation());
}
