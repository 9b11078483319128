/*
 * Moves the player character from the joystick, drives its animation and takes pushes from enemies
 * and bullets. Enabling it dresses the character from saved progress and then sets the match state
 * to start, which movement and the walking animation wait for. Physics steps steer and move the
 * pose, while frame updates feed the selected tool's animator and count in t_time how long the
 * joystick rests. That time and the two flags isPushedByEnemy and isPlayerForciing decide whether
 * an enemy's touch pushes. Every push is an impulse on rigid_p1 followed by a flag that a delayed
 * call of tr() clears.
 */
#include "player/Player.h"

#include <cmath>
#include <string>

#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Joystick.h"
#include "state/MatchState.h"
#include "state/Progress.h"

namespace {

constexpr float kTurnParameter = 2.0f;        // clamped to 1: the character faces its direction at once
constexpr float kZeroDirection = 0.00001f;    // metres: shorter directions are treated as none
constexpr float kEnemyPushImpulse = 12.0f;    // newton-seconds along the enemy's forward
constexpr float kBulletPushImpulse = 5.0f;    // newton-seconds along the bullet's forward
constexpr float kIdleBeforeEnemyPush = 0.5f;  // seconds of resting joystick before enemies can push
constexpr float kPushedSeconds = 0.5f;        // how long a push marks the player as pushed

// Element `index` of a per-tool or per-skin array, or null (with a warning naming the field) when the
// scene gave it no such entry.
template <class T>
T* entryOf(const std::vector<ef::Ref<T>>& array, int index, const char* field, const ef::Entity& owner) {
    if (index >= 0 && index < static_cast<int>(array.size())) {
        // An entry in range whose object is empty or destroyed falls through to the same warning
        // as an index out of range.
        if (T* found = array[static_cast<std::size_t>(index)].get()) return found;
    }
    ef::log::warning(std::string("Player: ") + field + " has no object at index " + std::to_string(index),
                     &owner);
    return nullptr;
}

void show(const std::vector<ef::Ref<ef::Entity>>& array, int index, const char* field,
          const ef::Entity& owner) {
    if (ef::Entity* e = entryOf(array, index, field, owner)) e->setActive(true);
}

void hide(const std::vector<ef::Ref<ef::Entity>>& array, int index, const char* field,
          const ef::Entity& owner) {
    if (ef::Entity* e = entryOf(array, index, field, owner)) e->setActive(false);
}

// An upright rotation that keeps the heading of `current` (identity when it faces straight up or down).
ef::Quat uprightKeepingHeading(ef::Quat current) {
    // Flattening the forward axis removes the pitch, and building the rotation around world up
    // removes the roll.
    ef::Vec3 forward = current * ef::kWorldForward;
    forward.y = 0.0f;
    return ef::lookRotation(forward, ef::kWorldUp, ef::identityRotation());
}

}  // namespace

void Player::describe(ef::TypeBuilder<Player>& t) {
    t.name("Player");
    t.field("variableJoystick", &Player::variableJoystick);
    t.field("rigid_p1", &Player::rigid_p1);
    t.field("playerSpeed", &Player::playerSpeed);
    t.field("playerAnimator", &Player::playerAnimator);
    t.field("forceBool", &Player::forceBool);
    t.field("_ScaleUpWeapon", &Player::_ScaleUpWeapon);
    t.field("isPlayerForciing", &Player::isPlayerForciing);
    t.field("isPushedByEnemy", &Player::isPushedByEnemy);
    t.field("t_time", &Player::t_time);
    t.field("_mats", &Player::_mats);
    t.field("Playerskin", &Player::Playerskin);
    t.field("Hair", &Player::Hair);
    t.field("Gogals", &Player::Gogals);
    t.field("Tool1Props", &Player::Tool1Props);
    t.field("Tool2Props", &Player::Tool2Props);
    t.field("Tool3rops", &Player::Tool3rops);
    t.field("Uni_Hair", &Player::Uni_Hair);
    t.field("Uni_gogals", &Player::Uni_gogals);
    t.field("FrontTool", &Player::FrontTool);
    t.field("BackTool", &Player::BackTool);
    t.field("BulletSpanwPoint", &Player::BulletSpanwPoint);
    t.field("Missle_Prefab", &Player::Missle_Prefab);
    t.field("MainTools", &Player::MainTools);
    t.field("MainTools3", &Player::MainTools3);
    t.field("isCount", &Player::isCount);

    // The names are what callers use as text: IsPushedByEnemy() passes "tr" to invoke(), so that
    // spelling has to change in both places.
    t.operation("PointerDown", &Player::PointerDown);
    t.operation("Pointerup", &Player::Pointerup);
    t.operation("IsPushedByEnemy", &Player::IsPushedByEnemy);
    t.operation("ScaleTool", &Player::ScaleTool);
    t.operation("tr", &Player::tr);
    t.operation("WeaponSize", &Player::WeaponSize);
    t.operation("StCo", &Player::StCo);
    t.operation("ActiveTool", &Player::ActiveTool);
    t.operation("BulletShoot", &Player::BulletShoot);
}

Player* Player::of(const ef::World& world) {
    const MatchState* match = MatchState::find(world);
    // The match holds its player under a more general type; the cast gives null when there is no
    // player or it is of another class.
    return match ? dynamic_cast<Player*>(match->player()) : nullptr;
}

// ---- set-up ----

void Player::onEnable() {
    MatchRecord* match = MatchState::recordIn(world());
    if (!match) {
        ef::log::warning("Player: enabled with no GameManager in the scene; set-up skipped", &entity());
        return;
    }
    // Two tool numbers are used below: n, from the running match, picks the tool, its scale and
    // the body renderer, while savedTool, from the preferences, picks the accessories.
    const int n = match->toolIndex();
    const ef::PrefStore& prefs = world().module<ef::PrefStore>();
    const int savedTool = progress::toolNumber(prefs);
    const int skin = progress::selectedSkin(prefs);
    const int scaleLevel = progress::scaleLevel(prefs);

    applyScaleUpgrade(*match, n, scaleLevel);
    showSkinAccessories(savedTool, skin);

    // The range test has to come first, as it guards the element access. Without a material the
    // body keeps the one it has.
    if (skin >= 0 && skin < static_cast<int>(_mats.size()) && _mats[static_cast<std::size_t>(skin)]) {
        if (ef::SkinnedMeshRenderer* body = entryOf(Playerskin, n, "Playerskin", entity())) {
            body->setSharedMaterial(_mats[static_cast<std::size_t>(skin)]);
        }
    } else {
        ef::log::warning("Player: _mats has no material for skin " + std::to_string(skin), &entity());
    }

    // Set last, so that movement starts on a dressed character. Missing scene entries above only
    // warn and do not hold the match back; a missing match record returns before this point.
    match->gameState = GameState::start;
}

void Player::applyScaleUpgrade(const MatchRecord& match, int n, int scaleLevel) {
    if (scaleLevel == 0) return;
    const float c = progress::toolGrowth(scaleLevel);
    ef::Entity* tool = entryOf(MainTools, n, "MainTools", entity());
    if (!tool) return;
    // The growth is added to each axis, not multiplied: a scale of (1, 1, 2) with a growth of 0.5
    // becomes (1.5, 1.5, 2.5).
    const ef::Vec3 grown = tool->transform().localScale() + ef::Vec3(c);
    tool->transform().setLocalScale(grown);

    if (match.SelectedType != ToolType::Tool3) return;
    // The second tool takes the first one's resulting scale, whatever its own was.
    if (ef::Entity* second = MainTools3.get()) second->transform().setLocalScale(grown);
    ef::Entity* first = entryOf(BulletSpanwPoint, 0, "BulletSpanwPoint", entity());
    if (!first) return;
    // Copied before the loop because the loop moves the first point too; reading it afresh each
    // time would add c again for each later point. With the first point at z 1.0 and c 0.2, the
    // points are all placed at z 1.2.
    const ef::Vec3 p0 = first->transform().position();
    for (const ef::Ref<ef::Entity>& point : BulletSpanwPoint) {
        if (point) point->transform().setPosition(ef::Vec3(p0.x, p0.y, p0.z + c));
    }
}

// Any number other than 0 and 1, negative ones included, selects the third set. The field name
// chosen in showSkinAccessories() repeats this mapping for the warnings and must change with it.
const std::vector<ef::Ref<ef::Entity>>& Player::propsOf(int savedTool) const {
    if (savedTool == 1) return Tool2Props;
    if (savedTool == 0) return Tool1Props;
    return Tool3rops;
}

void Player::showSkinAccessories(int savedTool, int skin) {
    const std::vector<ef::Ref<ef::Entity>>& props = propsOf(savedTool);
    const char* propsField = savedTool == 1 ? "Tool2Props" : savedTool == 0 ? "Tool1Props" : "Tool3rops";
    // The saved tool also indexes the per-tool hair and goggles; past the last tool it means the last one.
    const int t = progress::toolIndex(savedTool);
    // Skins 0 to 2 own consecutive pairs of props, at 2 * skin and 2 * skin + 1, so skin 2 shows
    // entries 4 and 5. Skins 3 and 4 share entry 6, and skin 3 adds the goggles.
    switch (skin) {
        case 0:
            show(props, 0, propsField, entity());
            show(props, 1, propsField, entity());
            break;
        case 1:
            show(props, 2, propsField, entity());
            show(props, 3, propsField, entity());
            break;
        case 2:
            show(props, 4, propsField, entity());
            show(props, 5, propsField, entity());
            break;
        case 3:
            show(props, 6, propsField, entity());
            show(Uni_gogals, t, "Uni_gogals", entity());
            break;
        case 4:
            show(props, 6, propsField, entity());
            break;
        case 8:
            show(props, 7, propsField, entity());
            break;
        case 9:
            show(props, 8, propsField, entity());
            break;
        // Skins 5 to 7 and any number outside 0 to 9 come here: no prop is shown, and the hair and
        // goggles of the tool are switched off.
        default:
            hide(Uni_Hair, t, "Uni_Hair", entity());
            hide(Uni_gogals, t, "Uni_gogals", entity());
            break;
    }
}

// ---- movement ----

void Player::onFixedUpdate(float stepSeconds) {
    const MatchRecord* match = MatchState::recordIn(world());
    if (!match || match->gameState != GameState::start) return;
    const ef::Joystick* joystick = variableJoystick.get();
    if (!joystick) return;
    const float h = joystick->horizontal();
    const float v = joystick->vertical();
    // Steering needs a vertical deflection; a horizontal axis alone neither moves nor turns. A horizontal
    // axis that is not a number would poison the pose, so it stops the step as well.
    if (v == 0.0f || std::isnan(v) || std::isnan(h)) return;

    ef::Transform& pose = transform();
    const ef::Vec3 direction(h, pose.position().y, v);
    if (glm::length(direction) < kZeroDirection) {
        if (ef::Rigidbody* body = rigid_p1.get()) body->setVelocity(ef::Vec3(0.0f));
        pose.setRotation(uprightKeepingHeading(pose.rotation()));
        return;
    }
    const ef::Quat facing = ef::lookRotation(direction, ef::kWorldUp, pose.rotation());
    pose.setRotation(ef::slerpClamped(pose.rotation(), facing, kTurnParameter));
    // The direction is not normalised, so the stick's deflection carries into the speed: v = 0.5
    // at playerSpeed 4 contributes 0.04 in a step of 0.02 seconds.
    pose.translate(direction * playerSpeed * stepSeconds);
}

// ---- walking animation and idle timer ----

void Player::onUpdate(float frameSeconds) {
    const MatchRecord* match = MatchState::recordIn(world());
    if (!match) return;
    // The animator is looked up each frame because the match decides which tool's entry applies.
    // Without one the update ends here, and t_time does not advance either.
    ef::Animator* animator = entryOf(playerAnimator, match->toolIndex(), "playerAnimator", entity());
    if (!animator) return;
    if (match->gameState != GameState::start) {
        // At rest out of play (the result or failed window, the pause). "MovingStop" stays false: standing
        // still in play is what swings the tool (the strike state's transition), and after a win the
        // character swung on over the result window.
        animator->setFloat("Speed", 0.0f);
        animator->setBool("MovingStop", false);
        return;
    }
    const ef::Joystick* joystick = variableJoystick.get();
    // A missing joystick reads as centred, so the idle time keeps growing.
    const float h = joystick ? joystick->horizontal() : 0.0f;
    const float v = joystick ? joystick->vertical() : 0.0f;
    // Written as four comparisons, which are all false for a value that is not a number; such an
    // axis counts as resting.
    if (v > 0.0f || v < 0.0f || h > 0.0f || h < 0.0f) {
        t_time = 0.0f;
    } else {
        t_time += frameSeconds;
    }
    // The stronger axis alone sets the speed: h = -0.8 with v = 0.3 gives 0.8.
    if (std::fabs(h) > std::fabs(v)) {
        animator->setBool("MovingStop", false);
        animator->setFloat("Speed", std::fabs(h));
    } else if (std::fabs(h) < std::fabs(v)) {
        animator->setBool("MovingStop", false);
        animator->setFloat("Speed", std::fabs(v));
    } else {
        // Reached when neither magnitude is the larger, which includes both axes at rest.
        animator->setBool("MovingStop", true);  // "Speed" keeps its last value
    }
}

// ---- holding the control ----

void Player::PointerDown() {
    // While this is set, onContactBegin() ignores enemies; bullets still push.
    isPlayerForciing = true;
}

void Player::Pointerup() {
    isPlayerForciing = false;
}

// ---- pushes ----

void Player::onContactBegin(const ef::Contact& contact) {
    ef::Entity* other = contact.other;
    if (!other) return;
    if (other->hasTag("Enemy")) {
        // The wait must be exceeded, not just met: exactly 0.5 seconds of rest does not push yet,
        // 0.51 does.
        if (isPushedByEnemy || isPlayerForciing || !(t_time > kIdleBeforeEnemyPush)) return;
        // Restarting the idle time makes the next enemy push wait for a fresh rest of the
        // joystick.
        t_time = 0.0f;
        push(other->transform().forward() * kEnemyPushImpulse);
        IsPushedByEnemy();
    } else if (other->hasTag("Bullet")) {
        // Read before destroy(), so the push does not depend on when the bullet goes away.
        const ef::Vec3 direction = other->transform().forward();
        world().destroy(*other);
        push(direction * kBulletPushImpulse);
        IsPushedByEnemy();
    }
}

// Called by a Bullet that strikes an object tagged "Weapon". Like a bullet's direct hit, it pushes
// whatever the idle time and the flags say.
void Player::BulletHit(ef::Vec3 dir) {
    push(dir * kBulletPushImpulse);
    IsPushedByEnemy();
}

void Player::push(ef::Vec3 impulse) {
    if (ef::Rigidbody* body = rigid_p1.get()) {
        body->addForce(impulse, ef::ForceMode::Impulse);
    } else {
        // Only the impulse is lost: the callers go on to mark the player as pushed.
        ef::log::warning("Player: rigid_p1 is empty; a push was lost", &entity());
    }
}

void Player::IsPushedByEnemy() {
    isPushedByEnemy = true;
    // Until tr() runs, enemy contacts are ignored. Bullets do not look at the flag, so another hit
    // within the half second comes through here again.
    invoke("tr", kPushedSeconds);
}

void Player::tr() {
    isPushedByEnemy = false;
}
