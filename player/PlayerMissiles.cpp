// The missile volley of Player: BulletShoot starts the routine Shoot, which launches one missile from the
// first spawn point, or one from every spawn point while a fever strike is in progress.

#include "platform/audio/AudioService.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/PrefStore.h"
#include "player/Player.h"
#include "services/SoundCues.h"
#include "state/Progress.h"

namespace {

// Delay between the strike and the volley, seconds.
constexpr float kVolleyDelaySeconds = 0.15f;
// Growth of the missile's local scale per scale level on every axis.
constexpr float kGrowthPerLevel = 0.2f;
// The launch push along the spawn point's forward, newtons, applied over one physics step.
constexpr float kLaunchForce = 200.0f;
// A missile that hits nothing is removed after this long, seconds.
constexpr float kMissileLifeSeconds = 9.0f;

void launchMissile(Player& player, const ef::Entity& spawnPoint) {
    if (!player.Missle_Prefab) return;
    ef::World& world = player.world();
    const ef::Transform& pose = spawnPoint.transform();
    ef::Entity& missile = world.spawn(*player.Missle_Prefab, pose.position(), pose.rotation());

    const int level = progress::scaleLevel(world.module<ef::PrefStore>());
    if (level != 0) {
        const float growth = static_cast<float>(level) * kGrowthPerLevel;
        missile.transform().setLocalScale(missile.transform().localScale() + ef::Vec3(growth));
    }
    if (ef::Rigidbody* body = missile.getComponent<ef::Rigidbody>()) {
        body->addForce(pose.forward() * kLaunchForce, ef::ForceMode::Force);
    }
    world.destroy(missile, kMissileLifeSeconds);
    world.module<ef::AudioService>().play(cues::kMissile);
}

}  // namespace

void Player::BulletShoot() {
    startRoutine(Shoot());
}

ef::Routine Player::Shoot() {
    co_await ef::WaitSeconds{kVolleyDelaySeconds};
    // The fever flag is read when the volley fires, not when it was started.
    if (forceBool) {
        for (const ef::Ref<ef::Entity>& point : BulletSpanwPoint) {
            if (const ef::Entity* spawnPoint = point.get()) launchMissile(*this, *spawnPoint);
        }
    } else if (!BulletSpanwPoint.empty() && BulletSpanwPoint.front()) {
        launchMissile(*this, *BulletSpanwPoint.front());
    }
}
