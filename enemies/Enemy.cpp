#include "enemies/Enemy.h"

#include <string>

#include "platform/animation/Animator.h"
#include "platform/audio/AudioService.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/navigation/NavAgent.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/store/PrefStore.h"
#include "services/SoundCues.h"
#include "state/MatchState.h"
#include "state/Progress.h"

namespace {

// A gun enemy fires while the player is strictly nearer than this, metres (measured in 3D).
constexpr float kGunRange = 1.5f;
// Seconds between two shots of a gun enemy.
constexpr float kShotInterval = 2.0f;
// Force given to a fired bullet along the enemy's forward, newtons, applied over one physics step.
constexpr float kBulletForce = 200.0f;
// Seconds a fired bullet lives.
constexpr float kBulletLifetime = 9.0f;
// Seconds from a hit (or the end of a contact) to the recovery.
constexpr float kRecoverySeconds = 2.0f;

// Animator pace by kind ("Speed"): knocked, plain, runner, gun enemy.
constexpr float kPaceKnocked = 0.0f;
constexpr float kPacePlain = 1.0f;
constexpr float kPaceRunner = 2.0f;
constexpr float kPaceGun = 3.0f;

constexpr const char* kSpeedParameter = "Speed";
constexpr const char* kShootCall = "Shootbullet";
constexpr const char* kRecoverCall = "setact";

}  // namespace

void Enemy::describe(ef::TypeBuilder<Enemy>& t) {
    t.name("Enemy");
    t.field("NM", &Enemy::NM);
    t.field("RBS", &Enemy::RBS);
    t.field("fall", &Enemy::fall);
    t.field("anim", &Enemy::anim);
    t.field("hit", &Enemy::hit);
    t.field("_meshRend", &Enemy::_meshRend);
    t.field("_Material", &Enemy::_Material);
    t.field("MaterialNumber", &Enemy::MaterialNumber);
    t.field("isEnemyEnemy", &Enemy::isEnemyEnemy);
    t.field("isRunninggEnemy", &Enemy::isRunninggEnemy);
    t.field("isEnemyWithGun", &Enemy::isEnemyWithGun);
    t.field("ebullet", &Enemy::ebullet);
    t.field("SpawnPoint", &Enemy::SpawnPoint);
    t.field("gun", &Enemy::gun);
    t.operation("Shootbullet", &Enemy::Shootbullet);
    t.operation("setact", &Enemy::setact);
    t.operation("MaterialSet", &Enemy::MaterialSet);
    t.operation("TT", &Enemy::TT);
    t.operation("Csetact", &Enemy::Csetact);
}

void Enemy::onCreate() {
    if (const MatchState* match = MatchState::find(world())) PP = match->player();
}

void Enemy::onUpdate(float /*frameSeconds*/) {
    const ef::Component* player = PP.get();
    ef::NavAgent* agent = NM.get();

    // Navigation-mesh test; a gun enemy's range test only while its agent walks the mesh.
    if (!agent || !agent->isOnNavMesh()) {
        if (agent) agent->setEnabled(false);
    } else if (isEnemyWithGun && player) {
        const float distance = glm::distance(transform().position(), player->transform().position());
        if (distance < kGunRange) {
            if (!isInvoking(kShootCall)) Shootbullet();
        } else {
            cancelInvoke(kShootCall);
        }
    }

    // Chase: face the player at floor height, animate at the kind's pace, follow on the mesh.
    if (!fall && player) {
        const ef::Vec3 target = player->transform().position();
        transform().lookAt(ef::Vec3(target.x, 0.0f, target.z));
        setPace(isRunninggEnemy ? kPaceRunner : (isEnemyWithGun ? kPaceGun : kPacePlain));
        if (agent && agent->isOnNavMesh()) agent->setDestination(target);
    }

    // One recovery per frame that finds a hit, however many hits the frame had.
    if (hit) {
        invoke(kRecoverCall, kRecoverySeconds);
        hit = false;
    }
}

void Enemy::Shootbullet() {
    if (!ebullet || !SpawnPoint) return;
    const ef::Transform& muzzle = SpawnPoint->transform();
    ef::Entity& bullet = world().spawn(*ebullet, muzzle.position(), muzzle.rotation());
    if (auto* body = bullet.getComponent<ef::Rigidbody>()) {
        body->addForce(transform().forward() * kBulletForce, ef::ForceMode::Force);
    }
    world().destroy(bullet, kBulletLifetime);
    invoke(kShootCall, kShotInterval);
    world().module<ef::AudioService>().play(cues::kEnemyShot);
}

void Enemy::MaterialSet(int numbeer) {
    MaterialNumber = numbeer;
    if (numbeer < 0 || numbeer >= static_cast<int>(_Material.size())) {
        ef::log::warning("Enemy.MaterialSet: material number " + std::to_string(numbeer) +
                             " is outside _Material (" + std::to_string(_Material.size()) +
                             " entries); the skin is left as it was",
                         &entity());
    } else if (ef::SkinnedMeshRenderer* body = _meshRend.get()) {
        body->setSharedMaterial(_Material[static_cast<std::size_t>(numbeer)]);
    }
    if (isRunninggEnemy) {
        if (ef::NavAgent* agent = NM.get()) agent->setSpeed(agent->speed() * 2.0f);
    }
    if (ef::Entity* model = gun.get()) model->setActive(isEnemyWithGun);
}

void Enemy::HitByTraps(ef::Entity& /*t*/) {
    knockByHit();
    const ef::Transform& own = transform();
    addImpulse(own.up() * 1.2f);
    addImpulse(own.right() * 1.2f);
}

void Enemy::HitByMissle(ef::Entity& t, bool forcebool) {
    knockByHit();
    const float boost = powerBoost();
    const ef::Transform& from = t.transform();
    if (forcebool) {
        addImpulse(from.forward() * (6.0f + boost));
        addImpulse(from.up() * (3.0f + boost));
    } else {
        addImpulse(from.forward() * 8.0f);
        addImpulse(from.up() * 6.5f);
    }
}

void Enemy::HitByBigObject(ef::Entity& t, bool forcebool) {
    knockByHit();
    const float boost = powerBoost();
    const ef::Transform& from = t.transform();
    if (forcebool) {
        addImpulse(from.forward() * 0.75f);
        addImpulse(from.up() * 0.6f);
    } else {
        addImpulse(from.forward() * (0.5f + boost));
        addImpulse(from.up() * (0.25f + boost));
    }
}

void Enemy::onContactBegin(const ef::Contact& contact) {
    const ef::Entity* other = contact.other;
    if (!other) return;
    const bool byTool = other->hasTag("Weapon");
    bool byKnockedEnemy = false;
    if (other->hasTag("Enemy")) {
        const Enemy* fellow = other->getComponent<Enemy>();
        byKnockedEnemy = fellow && fellow->fall;
    }
    if (byTool || byKnockedEnemy) knock();
}

void Enemy::onContactEnd(const ef::Contact& contact) {
    const ef::Entity* other = contact.other;
    if (other && (other->hasTag("Weapon") || other->hasTag("Enemy"))) TT();
}

void Enemy::TT() {
    cancelInvoke();
    invoke(kRecoverCall, kRecoverySeconds);
}

void Enemy::setact() {
    if (ef::NavAgent* agent = NM.get()) {
        agent->setEnabled(true);
        // An agent that comes back away from the mesh (thrown off the arena, still in the air) is switched
        // off again at once, as the next frame's mesh test would do: it never steers a falling body.
        if (!agent->isOnNavMesh()) agent->setEnabled(false);
    }
    fall = false;
}

void Enemy::Csetact() {
    cancelInvoke();
}

void Enemy::knock() {
    fall = true;
    if (ef::NavAgent* agent = NM.get()) agent->setEnabled(false);
    setPace(kPaceKnocked);
}

void Enemy::knockByHit() {
    knock();
    hit = true;
    world().module<ef::AudioService>().play(cues::kHit, &entity());
}

void Enemy::setPace(float pace) {
    if (ef::Animator* animator = anim.get()) animator->setFloat(kSpeedParameter, pace);
}

float Enemy::powerBoost() const {
    return 0.1f * static_cast<float>(progress::powerLevel(world().module<ef::PrefStore>()));
}

void Enemy::addImpulse(ef::Vec3 impulse) {
    if (ef::Rigidbody* body = RBS.get()) body->addForce(impulse, ef::ForceMode::Impulse);
}
