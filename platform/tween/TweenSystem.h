#pragma once
// TweenSystem: the world's tweens, advanced once per frame in the tween slot
// (world.module<ef::TweenSystem>()).
//
// Timing. A tween runs from the frame it is started: its first update comes in the tween slot of that
// frame (or of the next frame, if it was started after the slot or outside a frame) and delivers exactly
// its start value. Each later update adds that frame's seconds to the elapsed time and delivers the value
// at elapsed / duration through the easing. The first update at which the elapsed time reaches the
// duration (within a microsecond, to absorb the rounding of summed frame times) delivers exactly the end
// value and is followed at once by the completion callback, which runs once. So a tween of 0.25 s started
// at frame time T completes in the first frame whose time is T + 0.25 s or later, and a tween started
// from that completion begins in the same frame: chained durations add up exactly.
// Tweens update in the order they were started; a zero duration ends at the first update.
//
// Ownership. Every tween belongs to an entity and is checked before each update: once the owner has been
// destroyed the tween ends without its completion. An inactive owner does not pause its tweens.
// Callbacks run on the main thread inside the tween slot; they may start, cancel and destroy freely, but
// should only touch the owner or objects held through Ref.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Module.h"
#include "platform/tween/Tween.h"

namespace ef {

class Entity;
class Transform;

class TweenSystem final : public Module {
public:
    static constexpr ModuleOrder kOrder = ModuleOrder::Tweens;
    explicit TweenSystem(World& world) : Module(world) {}

    // A float from `from` to `to` over `seconds`, passing each value to `onUpdate`.
    Tween& value(Entity& owner, float from, float to, float seconds, std::function<void(float)> onUpdate);
    // A vector from `from` to `to` over `seconds`, passing each value to `onUpdate`.
    Tween& vector(Entity& owner, Vec2 from, Vec2 to, float seconds, std::function<void(Vec2)> onUpdate);
    Tween& vector(Entity& owner, Vec3 from, Vec3 to, float seconds, std::function<void(Vec3)> onUpdate);
    // A vector property from its value now (read once through `get`) to `to`, written through `set`.
    Tween& vectorTo(Entity& owner, const std::function<Vec2()>& get, std::function<void(Vec2)> set, Vec2 to,
                    float seconds);
    Tween& vectorTo(Entity& owner, const std::function<Vec3()>& get, std::function<void(Vec3)> set, Vec3 to,
                    float seconds);
    // Punches a vector property away from its value now (read once through `get`) by `punch`, springing
    // back `vibrato` times over `seconds` (see punchOffset); the last update writes exactly the start value.
    Tween& punch(Entity& owner, const std::function<Vec3()>& get, std::function<void(Vec3)> set, Vec3 punch,
                 float seconds, int vibrato, float elasticity);

    // The transform's world position from where it is now to `worldPosition`; owned by its entity.
    Tween& moveTo(Transform& transform, Vec3 worldPosition, float seconds);
    // The transform's local scale from what it is now to `localScale`; owned by its entity.
    Tween& scaleTo(Transform& transform, Vec3 localScale, float seconds);
    // Punches the transform's local scale by `punch` (e.g. (0.2, 0.2, 0)); owned by its entity.
    Tween& punchScale(Transform& transform, Vec3 punch, float seconds, int vibrato = 10,
                      float elasticity = 1.0f);

    // Whether the tween named by `handle` is still running.
    bool isRunning(TweenHandle handle) const;
    // Ends a tween at once, without its completion. Unknown or finished handles are ignored.
    void cancel(TweenHandle handle);
    // Ends every tween of `owner`, without their completions.
    void cancelAll(const Entity& owner);
    // Tweens that have not ended.
    std::size_t runningCount() const { return runningCount_; }

    void onTweens(float frameSeconds) override;
    // Advances only the tweens that run while paused.
    void onPausedFrame(float frameSeconds) override;

private:
    Tween& start(Entity& owner, Tween::Kind kind, float seconds);
    void advanceAll(float frameSeconds, bool pausedOnly);
    void advance(Tween& tween, float frameSeconds);
    void deliver(Tween& tween, float progress, bool atEnd);
    void finish(Tween& tween);
    void releaseEnded();

    std::deque<Tween> slots_;           // stable addresses: a Tween& survives later starts
    std::vector<std::uint32_t> order_;  // slots of started tweens, in start order
    std::vector<std::uint32_t> free_;   // slots to reuse
    std::size_t runningCount_ = 0;
    bool hasEnded_ = false;  // order_ holds ended tweens to release
    bool updating_ = false;
};

}  // namespace ef
