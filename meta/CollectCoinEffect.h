#pragma once
// The coin pickup effect of the level scene: a coin image appears on the interface where the coin was
// seen, flies to the coin icon, the icon and then the counter punch, and only then is the level's coin
// count raised and shown. Each pickup runs its own chain; overlapping chains each add one coin.

#include "platform/core/Component.h"
#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"
#include "platform/tween/Ease.h"

namespace ef {
class Camera;
class Entity;
class RectTransform;
class Text;
class Transform;
class World;
}  // namespace ef

class CollectCoinEffect : public ef::ComponentOf<CollectCoinEffect> {
public:
    static void describe(ef::TypeBuilder<CollectCoinEffect>& t);

    // The live effect of `world`, set when the component is created; null once it is destroyed.
    static CollectCoinEffect* _instace(const ef::World& world);

    ef::Ref<ef::Camera>
        _targetCamera;  // turns a coin's world position into a screen point; main camera if empty
    ef::Ref<ef::RectTransform> coinIcon;  // the interface's coin icon, where flying coins land
    ef::Ref<ef::Text> coinCounterText;    // the level's coin counter
    ef::Ref<ef::Entity> targetCanvas;     // the interface canvas under which flying coins are first made
    ef::PrefabPtr coinAnimatedPrefab;     // the flying coin image (an element with a rect transform)
    float Animationduration = 1.0f;       // seconds a coin takes to fly to the icon
    ef::Ease AnimationEase = ef::Ease::InQuad;  // easing of the flight

    void onCreate() override;
    void onDestroy() override;
    // Falls back to the main camera.
    void onStart() override;

    // Starts the effect for a coin at `t`'s world position.
    void ExecutePickup(ef::Transform& t);
    // Nothing to do at the end of an effect.
    void Finish();

private:
    // Step 1 of a chain: the flying copy under the canvas, placed over the coin; null if it cannot be made.
    ef::RectTransform* spawnFlyingCoin(const ef::Transform& coin);
    // The icon's punch, after the flight.
    void punchIcon();
    // The counter's punch, after the icon's.
    void punchCounter();
    // The end of a chain: one more coin, shown.
    void countCoin();
};
