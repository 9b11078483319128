#pragma once
// An enemy character: chases the player on the navigation mesh, fires when it is a gun enemy, is thrown
// by hits and recovers two seconds later.

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Entity.h"
#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"
#include "state/StrikeTarget.h"

namespace ef {
class Animator;
class Material;
class NavAgent;
class Rigidbody;
class SkinnedMeshRenderer;
}  // namespace ef

class Enemy : public ef::ComponentOf<Enemy>, public StrikeTarget {
public:
    static void describe(ef::TypeBuilder<Enemy>& t);

    ef::Ref<ef::NavAgent> NM;                    // the enemy's navigation agent
    ef::Ref<ef::Rigidbody> RBS;                  // the enemy's rigid body: hit impulses go here
    bool fall = false;                           // knocked and not chasing
    ef::Ref<ef::Animator> anim;                  // the animator ("Speed")
    bool hit = false;                            // set by the hit operations; consumed next frame
    ef::Ref<ef::SkinnedMeshRenderer> _meshRend;  // the body whose material MaterialSet replaces
    // NOLINTNEXTLINE(bugprone-reserved-identifier): the name the scene files use
    std::vector<std::shared_ptr<ef::Material>> _Material;  // skin materials by material number
    int MaterialNumber = 0;                                // the skin material applied
    bool isEnemyEnemy = false;                             // the big enemy
    bool isRunninggEnemy = false;                          // runner kind
    bool isEnemyWithGun = false;                           // gun kind
    ef::PrefabPtr ebullet;                                 // the bullet a gun enemy fires
    ef::Ref<ef::Entity> SpawnPoint;                        // the muzzle
    ef::Ref<ef::Entity> gun;                               // the gun model

    void onCreate() override;
    void onUpdate(float frameSeconds) override;
    void onContactBegin(const ef::Contact& contact) override;
    void onContactEnd(const ef::Contact& contact) override;

    void MaterialSet(int numbeer);
    void Shootbullet();
    void HitByTraps(ef::Entity& t) override;
    void HitByMissle(ef::Entity& t, bool forcebool) override;
    void HitByBigObject(ef::Entity& t, bool forcebool) override;
    void TT();
    void setact();
    void Csetact();

private:
    // Stops the chase: fall set, agent off, "Speed" 0.
    void knock();
    // The head shared by the hit operations: knock and mark the hit for the next frame.
    void knockByHit();
    // Sets the animator's "Speed" (the pace of the chase animation).
    void setPace(float pace);
    // 0.1 times the saved power level, read now.
    float powerBoost() const;
    // Adds an impulse (newton-seconds) to RBS.
    void addImpulse(ef::Vec3 impulse);

    ef::Ref<ef::Component> PP;  // the player's controller, taken when created
};
