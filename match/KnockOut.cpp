/*
 * Takes one enemy out of play and sets off everything that follows from it. The facts the debris
 * needs are copied out first, then the enemy leaves GamePlay's live list and is destroyed, and the
 * match state, sound, haptics and debris follow. GamePlay supplies the wave list and the debris
 * templates, while MatchState receives the count and the zone signal. The list has to lose the
 * enemy before it is tested for emptiness, because that test decides whether the zone is cleared.
 */
#include "match/KnockOut.h"

#include <algorithm>

#include "enemies/Enemy.h"
#include "match/GamePlay.h"
#include "match/ZombiePieces.h"
#include "platform/audio/AudioService.h"
#include "platform/core/World.h"
#include "services/HapticFeedback.h"
#include "services/SoundCues.h"
#include "state/MatchState.h"

namespace {

// A component on the object itself wins over one found among its parents; the result is null when
// neither has one.
Enemy* enemyOn(ef::Entity& entity) {
    if (Enemy* own = entity.getComponent<Enemy>()) return own;
    return entity.getComponentInParent<Enemy>();
}

// Matches by address, so an enemy that is not listed leaves the wave as it was.
void removeFromWave(GamePlay& play, const ef::Entity& enemy) {
    auto& wave = play.listEnemy;
    wave.erase(std::remove_if(wave.begin(), wave.end(),
                              [&](const ef::Ref<ef::Entity>& e) { return e.get() == &enemy; }),
               wave.end());
}

void burstIntoDebris(GamePlay& play, const ef::Vec3 position, const ef::Quat rotation, bool big, int material,
                     float lifetime) {
    const ef::PrefabPtr& pieces = big ? play.bigZombiePieces : play.ZombiePieces;
    // An unset template only costs the debris; by this point the knock-out has already been
    // counted.
    if (!pieces) return;
    ef::World& world = play.world();
    ef::Entity& copy = world.spawn(*pieces, position, rotation);
    if (ZombiePieces* debris = copy.getComponent<ZombiePieces>()) debris->ChangeMats(material);
    world.destroy(copy, lifetime);
}

}  // namespace

bool knockOutEnemy(ef::Entity& enemy, const KnockOutRules& rules) {
    ef::World& world = enemy.world();
    GamePlay* play = GamePlay::Instance(world);
    if (!play || enemy.isDestroying()) return false;
    Enemy* agent = enemyOn(enemy);

    // What the debris needs, read before anything else happens to the enemy.
    const ef::Vec3 position = enemy.transform().position();
    const ef::Quat rotation = enemy.transform().rotation();
    const bool big = agent && agent->isEnemyEnemy;
    // Without an Enemy component the object still goes, with the ordinary pieces and skin 0.
    const int material = agent ? agent->MaterialNumber : 0;

    removeFromWave(*play, enemy);
    if (agent) agent->Csetact();
    world.destroy(enemy);

    MatchState& match = MatchState::of(world);
    match.knockOut();  // the game manager counts it towards the fever meter
    world.module<ef::AudioService>().play(cues::kKnockOut);
    if (play->listEnemy.empty()) match.zoneCleared();  // the level flow shows the banner and the coins
    if (rules.haptic) HapticFeedback::of(world).Vibrate(UIFeedbackType::ImpactLight);
    burstIntoDebris(*play, position, rotation, big, material, rules.debrisSeconds);
    return true;
}
