// The skin unlock display: accessories and body material of the newly unlocked skin.

#include "meta/UnLockedPlayer.h"

#include <string>

#include "match/GamePlay.h"
#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/render/SkinnedMeshRenderer.h"

void UnLockedPlayer::describe(ef::TypeBuilder<UnLockedPlayer>& t) {
    t.name("UnLockedPlayer");
    t.field("_mats", &UnLockedPlayer::_mats);
    t.field("Playerskin", &UnLockedPlayer::Playerskin);
    t.field("Props", &UnLockedPlayer::Props);
    t.field("Uni_Hair", &UnLockedPlayer::Uni_Hair);
    t.field("Uni_gogals", &UnLockedPlayer::Uni_gogals);
}

// Only the upper bound is tested because the callers pass constants from 0 to 8. Unlike
// MenuCharacter::setProp, a missing accessory is logged.
void UnLockedPlayer::activateProp(int index) {
    if (index < static_cast<int>(Props.size())) {
        if (ef::Entity* prop = Props[static_cast<std::size_t>(index)].get()) {
            prop->setActive(true);
            return;
        }
    }
    ef::log::warning("UnLockedPlayer: Props has no object at index " + std::to_string(index), &entity());
}

// Nothing is reset first, unlike in MenuCharacter::dress: accessories not named in the chosen case
// keep the state the scene gave them.
void UnLockedPlayer::onStart() {
    const GamePlay* play = GamePlay::Instance(world());
    // Without a GamePlay there is no skin number to show, and the preview stays as it was set up.
    if (!play) return;
    const int skin = play->MaterialNumber;
    switch (skin) {
        case 0:
            activateProp(0);
            activateProp(1);
            break;
        case 1:
            activateProp(2);
            activateProp(3);
            break;
        case 2:
            activateProp(4);
            activateProp(5);
            break;
        case 3:
            activateProp(6);
            // The one case that switches the goggles on; the other numbered cases leave hair and
            // goggles untouched.
            if (Uni_gogals) Uni_gogals->setActive(true);
            break;
        case 8:
            activateProp(7);
            break;
        case 9:
            activateProp(8);
            break;
        // Taken by skins 4 to 7 and by numbers outside 0 to 9; the latter still reach the material
        // check below.
        default:
            // Skins without accessories of their own (the preview differs here from the player's dressing).
            if (Uni_Hair) Uni_Hair->setActive(false);
            if (Uni_gogals) Uni_gogals->setActive(false);
            break;
    }
    // The range tests come before the lookup, so _mats is not indexed with a bad number. On a miss
    // the body keeps its material, while the accessories chosen above stay on.
    if (skin < 0 || skin >= static_cast<int>(_mats.size()) || !_mats[static_cast<std::size_t>(skin)]) {
        ef::log::warning("UnLockedPlayer: _mats has no material for skin " + std::to_string(skin), &entity());
        return;
    }
    if (ef::SkinnedMeshRenderer* body = Playerskin.get())
        body->setSharedMaterial(_mats[static_cast<std::size_t>(skin)]);
}
