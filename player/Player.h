#pragma once
// The player character's controller: set-up from saved progress, joystick movement and turning, walking
// animation, pushes by enemies and bullets, and the strike, missile and tool-growth operations.

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Entity.h"
#include "platform/core/Math.h"
#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace ef {
class Animator;
class Joystick;
class Material;
class MeshRenderer;
class Rigidbody;
class SkinnedMeshRenderer;
}  // namespace ef

class MatchRecord;
class ScalpeUpObject;

namespace ef {
class World;
}

class Player : public ef::ComponentOf<Player> {
public:
    static void describe(ef::TypeBuilder<Player>& t);

    // The player of `world`'s match (the game manager's playerScript); null when there is none.
    static Player* of(const ef::World& world);

    ef::Ref<ef::Joystick> variableJoystick;             // source of the two movement axes
    ef::Ref<ef::Rigidbody> rigid_p1;                    // the character's rigid body
    float playerSpeed = 0.25f;                          // metres per second per unit of deflection
    std::vector<ef::Ref<ef::Animator>> playerAnimator;  // per tool: the model's animator
    bool forceBool = false;                             // a fever strike is in progress
    // NOLINTNEXTLINE(bugprone-reserved-identifier): the name the scene files use
    std::vector<ef::Ref<ScalpeUpObject>> _ScaleUpWeapon;  // per tool: the strike detector
    bool isPlayerForciing = false;                        // the player holds the control
    bool isPushedByEnemy = false;                         // true for 0.5 s after a push
    float t_time = 0.0f;                                  // seconds since the joystick was last deflected
    std::vector<std::shared_ptr<ef::Material>> _mats;     // body material per skin
    std::vector<ef::Ref<ef::SkinnedMeshRenderer>> Playerskin;  // per tool: the model's body mesh
    ef::Ref<ef::MeshRenderer> Hair;                            // no operation reads it
    ef::Ref<ef::MeshRenderer> Gogals;                          // no operation reads it
    std::vector<ef::Ref<ef::Entity>> Tool1Props;               // accessories of the Tool1 model (0..8)
    std::vector<ef::Ref<ef::Entity>> Tool2Props;               // accessories of the Tool2 model
    std::vector<ef::Ref<ef::Entity>> Tool3rops;                // accessories of the Tool3 model
    std::vector<ef::Ref<ef::Entity>> Uni_Hair;                 // per tool: default hair
    std::vector<ef::Ref<ef::Entity>> Uni_gogals;               // per tool: default goggles
    ef::Ref<ef::Entity> FrontTool;                             // front piece of the Tool2 tool
    ef::Ref<ef::Entity> BackTool;                              // back piece of the Tool2 tool
    std::vector<ef::Ref<ef::Entity>> BulletSpanwPoint;         // missile spawn points
    ef::PrefabPtr Missle_Prefab;                               // the missile
    std::vector<ef::Ref<ef::Entity>> MainTools;                // per tool: the tool model whose scale grows
    ef::Ref<ef::Entity> MainTools3;                            // second part of the Tool3 tool
    bool isCount = false;                                      // a fever strike is not yet re-armed

    // Set-up from saved progress each time the object is enabled.
    void onEnable() override;
    // Movement and turning from the joystick.
    void onFixedUpdate(float stepSeconds) override;
    // Walking animation and the idle timer.
    void onUpdate(float frameSeconds) override;
    // Pushes by enemies and bullets.
    void onContactBegin(const ef::Contact& contact) override;

    void PointerDown();
    void Pointerup();
    void IsPushedByEnemy();
    void BulletHit(ef::Vec3 dir);

    // The strike (see the strike cycle).
    void WeaponSize();
    void StCo();
    void ActiveTool();
    // Missiles.
    void BulletShoot();
    ef::Routine Shoot();
    // Tool growth from a size pickup.
    void ScaleTool();

private:
    // The end of a push, reached through the delayed call "tr".
    void tr();
    // Re-arming after a fever strike.
    ef::Routine CO();

    // Set-up steps: the saved tool-size upgrade (held to its range) on tool index n, and the accessories of
    // a skin.
    void applyScaleUpgrade(const MatchRecord& match, int n, int scaleLevel);
    void showSkinAccessories(int savedTool, int skin);
    // The accessory list of the model for a saved tool number.
    const std::vector<ef::Ref<ef::Entity>>& propsOf(int savedTool) const;
    // Adds an impulse (newton-seconds) to rigid_p1.
    void push(ef::Vec3 impulse);
};
