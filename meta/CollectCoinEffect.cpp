// The coin pickup chain: flight to the icon, the icon's punch, the counter's punch, then the count.

#include "meta/CollectCoinEffect.h"

#include <string>

#include "match/GamePlay.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "state/MatchState.h"

namespace {

const ef::Vec3 kPunch{0.2f, 0.2f, 0.0f};  // scale added at the height of a punch
constexpr float kIconPunchSeconds = 0.2f;
constexpr float kCounterPunchSeconds = 0.4f;
constexpr int kPunchVibrato = 10;
constexpr float kPunchElasticity = 1.0f;
// Both anchors at this point make an anchored position an offset from the middle of the parent.
const ef::Vec2 kCentre{0.5f, 0.5f};

}  // namespace

void CollectCoinEffect::describe(ef::TypeBuilder<CollectCoinEffect>& t) {
    t.name("CollectCoinEffect");
    t.field("_targetCamera", &CollectCoinEffect::_targetCamera);
    t.field("coinIcon", &CollectCoinEffect::coinIcon);
    t.field("coinCounterText", &CollectCoinEffect::coinCounterText);
    t.field("targetCanvas", &CollectCoinEffect::targetCanvas);
    t.field("coinAnimatedPrefab", &CollectCoinEffect::coinAnimatedPrefab);
    t.field("Animationduration", &CollectCoinEffect::Animationduration);
    t.field("AnimationEase", &CollectCoinEffect::AnimationEase);
    t.operation("Finish", &CollectCoinEffect::Finish);
}

// Looked up through the world's MatchState, so each world has its own effect and no global pointer
// is kept.
CollectCoinEffect* CollectCoinEffect::_instace(const ef::World& world) {
    return MatchState::instanceIn<CollectCoinEffect>(world);
}

void CollectCoinEffect::onCreate() {
    MatchState::of(world()).setInstance(*this);
}

void CollectCoinEffect::onDestroy() {
    MatchState::of(world()).clearInstance(*this);
}

void CollectCoinEffect::onStart() {
    // A camera assigned in the scene is kept.
    if (!_targetCamera) _targetCamera = ef::Camera::main(world());
}

void CollectCoinEffect::Finish() {}

// Each step starts the next from its tween's completion: flight, punchIcon, punchCounter,
// countCoin. The coin's transform is read only during this call and no callback holds it, so Coin
// can destroy itself straight afterwards.
void CollectCoinEffect::ExecutePickup(ef::Transform& t) {
    ef::RectTransform* clone = spawnFlyingCoin(t);
    ef::RectTransform* icon = coinIcon.get();
    if (!clone || !icon) {
        // Without the flying copy or its destination the coin still counts, after the punches.
        if (!icon) ef::log::warning("CollectCoinEffect: coinIcon is not set", &entity());
        // With no icon to fly to, nothing would ever move or remove the copy, so it goes at once.
        if (clone) world().destroy(clone->entity());
        punchIcon();
        return;
    }
    // As a child of the icon, the copy can fly to anchored position zero, and the icon's place on
    // the canvas never has to be worked out.
    clone->setParent(&icon->entity(), true);
    // The callbacks run over later frames, when the copy or this effect may be gone, so they hold
    // refs and test them before use.
    const ef::Ref<ef::RectTransform> flying(clone);
    const ef::Ref<CollectCoinEffect> self(this);
    world()
        .module<ef::TweenSystem>()
        .vectorTo(
            clone->entity(), [flying] { return flying ? flying->anchoredPosition : ef::Vec2(0.0f); },
            [flying](ef::Vec2 p) {
                if (flying) flying->anchoredPosition = p;
            },
            ef::Vec2(0.0f), Animationduration)
        .setEase(AnimationEase)
        .onComplete([self, flying] {
            // The copy is the icon's child by now and would be scaled along with the punch if it
            // stayed. The two checks are separate, so the copy is removed even when the effect no
            // longer exists.
            if (flying) flying->world().destroy(flying->entity());
            if (self) self->punchIcon();
        });
}

// Null means there is no usable copy and nothing is left behind on the canvas. A missing camera is
// milder: the copy is still returned and the flight goes ahead.
ef::RectTransform* CollectCoinEffect::spawnFlyingCoin(const ef::Transform& coin) {
    ef::Entity* canvas = targetCanvas.get();
    if (!canvas || !coinAnimatedPrefab) {
        ef::log::warning(std::string("CollectCoinEffect: ") +
                             (canvas ? "coinAnimatedPrefab" : "targetCanvas") + " is not set",
                         &entity());
        return nullptr;
    }
    ef::Entity& copy = world().spawn(*coinAnimatedPrefab, *canvas);
    auto* clone = copy.getComponent<ef::RectTransform>();
    if (!clone) {
        ef::log::warning("CollectCoinEffect: coinAnimatedPrefab '" + coinAnimatedPrefab->name() +
                             "' has no rect transform",
                         &entity());
        world().destroy(copy);
        return nullptr;
    }
    // Asked for again on each pickup, since the camera may have been missing at the start or
    // destroyed since; the fallback is not stored.
    const ef::Camera* camera = _targetCamera ? _targetCamera.get() : ef::Camera::main(world());
    if (!camera) {
        ef::log::warning(
            "CollectCoinEffect: no camera to place the flying coin; it starts from its template's place",
            &entity());
        return clone;
    }
    // Anchored at the coin's viewport point, then re-expressed from the canvas centre.
    const ef::Vec3 viewport = camera->worldToViewportPoint(coin.position());
    // Anchors are fractions of the parent, as viewport coordinates are of the screen: a coin seen
    // at (0.25, 0.75) puts the copy a quarter of the way across and three quarters of the way up.
    clone->anchorMin = clone->anchorMax = ef::Vec2(viewport.x, viewport.y);
    // Has to be read while the anchors still sit on the coin's point. On a 1000 by 600 canvas with
    // a central pivot, and a template with no offset of its own, (0.25, 0.75) gives (-250, 150),
    // which stays the right offset once the anchors are back at the centre.
    const ef::Vec3 local = clone->localPosition();
    clone->anchoredPosition = ef::Vec2(local.x, local.y);
    clone->anchorMin = clone->anchorMax = kCentre;
    return clone;
}

void CollectCoinEffect::punchIcon() {
    ef::RectTransform* icon = coinIcon.get();
    if (!icon) {
        // A missing icon skips its punch but not the rest of the chain, so the coin is still
        // counted.
        punchCounter();
        return;
    }
    const ef::Ref<ef::RectTransform> iconRef(icon);
    const ef::Ref<CollectCoinEffect> self(this);
    world()
        .module<ef::TweenSystem>()
        .punchScale(icon->transform(), kPunch, kIconPunchSeconds, kPunchVibrato, kPunchElasticity)
        .onComplete([self, iconRef] {
            // Overlapping pickups punch the same icon, so the scale is set outright and no
            // remainder can build up. This takes 1 as the icon's rest scale; an icon laid out at
            // another size would end at 1.
            if (iconRef) iconRef->transform().setLocalScale(ef::Vec3(1.0f));
            if (self) self->punchCounter();
        });
}

void CollectCoinEffect::punchCounter() {
    ef::Text* counter = coinCounterText.get();
    if (!counter) {
        ef::log::warning("CollectCoinEffect: coinCounterText is not set", &entity());
        // The count does not depend on the label: without one the coin is added at once.
        countCoin();
        return;
    }
    const ef::Ref<ef::Text> counterRef(counter);
    const ef::Ref<CollectCoinEffect> self(this);
    world()
        .module<ef::TweenSystem>()
        .punchScale(counter->transform(), kPunch, kCounterPunchSeconds, kPunchVibrato, kPunchElasticity)
        .onComplete([self, counterRef] {
            // The number changes as the punch ends, in the same callback that puts the label back
            // to scale 1.
            if (self) self->countCoin();
            if (counterRef) counterRef->transform().setLocalScale(ef::Vec3(1.0f));
        });
}

// Raises only the level's own count; GamePlay::RatingWindow later adds LevelCoins to the total and
// saves it. With LevelCoins at 4, the label changes to "5".
void CollectCoinEffect::countCoin() {
    GamePlay* play = GamePlay::Instance(world());
    if (!play) return;
    play->LevelCoins += 1;
    if (ef::Text* counter = coinCounterText.get()) counter->text = std::to_string(play->LevelCoins);
}
