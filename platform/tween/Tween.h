#pragma once
// One running tween: a value moving from a start to an end over a duration, owned by an entity. Tweens are
// made by TweenSystem, which returns a Tween& to configure at once (fluently); to refer to a tween in a
// later frame keep its TweenHandle, because a finished tween's storage is reused by later tweens.

#include <cstdint>
#include <functional>

#include "platform/core/Entity.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/tween/Ease.h"

namespace ef {

// Names a tween across frames; reads as not running once the tween has ended.
struct TweenHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 never names a tween
    bool operator==(const TweenHandle&) const = default;
};

class Tween {
public:
    // Sets the easing curve (default kDefaultEase). Call before the first frame of the tween.
    Tween& setEase(Ease ease) {
        ease_ = ease;
        return *this;
    }
    // Sets the callback run once, right after the update that delivers the end value. It may start
    // tweens (a chain's next tween gets its first update in the same frame) and destroy entities. It does
    // not run when the tween is cancelled or its owner is destroyed first.
    Tween& onComplete(std::function<void()> callback) {
        onComplete_ = std::move(callback);
        return *this;
    }
    // Lets the tween go on while the application is paused (the interface's own motion: a button's pop,
    // a panel sliding in), with the frames' own length.
    Tween& runWhilePaused() {
        runsWhilePaused_ = true;
        return *this;
    }

    Ease ease() const { return ease_; }
    // Seconds from the first update to the last.
    float duration() const { return duration_; }
    // Seconds of the tween that have passed at its latest update (0 at the first).
    double elapsed() const { return elapsed_; }
    TweenHandle handle() const { return {index_, generation_}; }

private:
    friend class TweenSystem;

    enum class Kind : std::uint8_t { Float, Vec2, Vec3, Punch };

    Kind kind_ = Kind::Float;
    Ease ease_ = kDefaultEase;
    bool running_ = false;
    bool updated_ = false;  // has had its first update
    bool runsWhilePaused_ = false;
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 1;
    Ref<Entity> owner_;
    float duration_ = 0.0f;
    double elapsed_ = 0.0;
    Vec3 from_{0.0f};  // start value (Float uses x, Vec2 x and y); for a punch, the value it settles on
    Vec3 to_{0.0f};    // end value; for a punch, the punch vector
    int vibrato_ = 0;
    float elasticity_ = 0.0f;
    std::function<void(float)> onFloat_;
    std::function<void(Vec2)> onVec2_;
    std::function<void(Vec3)> onVec3_;  // vector tweens and punches
    std::function<void()> onComplete_;
};

}  // namespace ef
