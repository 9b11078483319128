#pragma once
// A contact feeler: every frame a row of short parallel rays, spread along world x across the width of a
// collider, throws every enemy a ray touches (with the fixed fever impulses), whatever the strike state.

#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Entity.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics/RayHit.h"

namespace ef {
class Collider;
}

class CollisionDetector : public ef::ComponentOf<CollisionDetector> {
public:
    static void describe(ef::TypeBuilder<CollisionDetector>& t);

    float MovingForce = 0.0f;     // no operation reads it
    int NoOfRays = 10;            // rays per frame; fewer than 1 casts none
    ef::Ref<ef::Collider> _col;   // the collider whose world bounds span the row of rays
    ef::Ref<ef::Entity> _player;  // the player character: passed to every hit

    // Reach and ray direction.
    void onStart() override;
    // Places the row on the collider's current bounds and casts it.
    void onUpdate(float frameSeconds) override;

private:
    // An origin and a direction; kept for the record, no operation reads it.
    struct Ray {
        ef::Vec3 origin{0.0f};
        ef::Vec3 direction{0.0f, 0.0f, 1.0f};
    };

    // Casts the row of rays from StartPoint and hits the enemies they touch.
    void hitted();

    ef::Vec3 StartPoint{0.0f};          // origin of the first ray
    ef::Vec3 Origin{0.0f};              // origin of the current ray
    int i = 0;                          // index of the current ray
    std::optional<ef::RayHit> HitInfo;  // result of the last ray cast (valid during its frame only)
    float LengthOfRay = 0.0f;           // reach of each ray, metres (0.25 from the first frame)
    float DistanceBetweenRays = 0.0f;   // spacing of the rays along world x, metres
    float DirectionFactor = 1.0f;       // +1 or -1: which way along the forward axis the rays point
    float margin = 0.015f;              // inset of the outer rays from the collider's sides, metres
    Ray ray;                            // no operation reads or writes it
};
