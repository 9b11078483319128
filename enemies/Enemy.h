#pragma once
// An enemy character: chases the player on the navigation mesh, fires when it is a gun enemy, is thrown
// by hits and recovers two seconds later.

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Entity.h"
#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"

namespace ef {
class Animator;
class Material;
class NavAgent;
class Rigidbody;
class SkinnedMeshRenderer;
}  // namespace ef

class Player;

class Enemy : public ef::ComponentOf<Enemy> {
public:
    static void describe(ef::TypeBuilder<Enemy>& t);

    ef::Ref<ef::NavAgent> NM;                         // the enemy's navigation agent
    ef::Ref<ef::Rigidbody> RBS;                       // the enemy's rigid body: hit impulses go here
    bool fall = false;                                // knocked and not chasing
    ef::Ref<ef::Animator> anim;                       // the animator ("Speed")
    bool hit = false;                                 // set by the hit operations; consumed next frame
    ef::Ref<ef::SkinnedMeshRenderer> _meshRend;       // the body whose material MaterialSet replaces
    std::vector<std::shared_ptr<ef::Material>> _Material;  // skin materials by material number
    int MaterialNumber = 0;                           // the skin material applied
    bool isEnemyEnemy = false;                        // the big enemy
    bool isRunninggEnemy = false;                     // runner kind
    bool isEnemyWithGun = false;                      // gun kind
    ef::PrefabPtr ebullet;                            // the bullet a gun enemy fires
    ef::Ref<ef::Entity> SpawnPoint;                   // the muzzle
    ef::Ref<ef::Entity> gun;                          // the gun model

    void onCreate() override;
    void onUpdate(float frameSeconds) override;
    void onContactBegin(const ef::Contact& contact) override;
    void onContactEnd(const ef::Contact& contact) override;

    void MaterialSet(int numbeer);
    void Shootbullet();
    void HitByTraps(ef::Entity& t);
    void HitByMissle(ef::Entity& t, bool forcebool);
    void HitByBigObject(ef::Entity& t, bool forcebool);
    void TT();
    void setact();
    void Csetact();

private:
    ef::Ref<Player> PP;  // the player, taken when created
};
