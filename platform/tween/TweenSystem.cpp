/*
 * Runs tweens in reusable slots, with order_ holding the slot indices in starting order. The
 * starting methods fill a slot through start(), and each frame advanceAll walks order_, where
 * advance moves the time on and deliver hands the value to the callback. Ending a tween only flags
 * it through finish; releaseEnded recycles the slot after the pass. Callbacks may therefore start
 * or cancel tweens in mid-pass, provided slots_ keeps its elements in place as it grows, since
 * advance still uses its reference after calling them.
 */
#include "platform/tween/TweenSystem.h"

#include <cmath>
#include <string>

#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/tween/Punch.h"

namespace ef {

namespace {

// Seconds of slack when comparing the summed frame times with a duration.
constexpr double kEndTolerance = 1e-6;

// A duration from the caller: negative or not-a-number ones are refused with a warning and become 0,
// so the tween delivers its end value at its first update.
float checkedDuration(float seconds, const Entity& owner) {
    // NaN fails the first comparison; infinity passes it and is turned away by isfinite.
    if (seconds >= 0.0f && std::isfinite(seconds)) return seconds;
    log::warning("tween: duration " + std::to_string(seconds) +
                     " s is not a finite non-negative number; "
                     "the tween jumps to its end value",
                 &owner);
    return 0.0f;
}

}  // namespace

// ---------------------------------------------------------------- starting

Tween& TweenSystem::start(Entity& owner, Tween::Kind kind, float seconds) {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Tween& tween = slots_[index];
    // The generation must survive the reset below. Tween{} would set it back to 1, and an old
    // handle could then match the new tween.
    const std::uint32_t generation = tween.generation_;
    tween = Tween{};
    tween.index_ = index;
    tween.generation_ = generation;
    tween.kind_ = kind;
    tween.running_ = true;
    tween.owner_ = Ref<Entity>(owner);
    tween.duration_ = checkedDuration(seconds, owner);
    order_.push_back(index);
    ++runningCount_;
    return tween;
}

Tween& TweenSystem::value(Entity& owner, float from, float to, float seconds,
                          std::function<void(float)> onUpdate) {
    Tween& tween = start(owner, Tween::Kind::Float, seconds);
    tween.from_.x = from;
    tween.to_.x = to;
    tween.onFloat_ = std::move(onUpdate);
    return tween;
}

Tween& TweenSystem::vector(Entity& owner, Vec2 from, Vec2 to, float seconds,
                           std::function<void(Vec2)> onUpdate) {
    Tween& tween = start(owner, Tween::Kind::Vec2, seconds);
    tween.from_ = Vec3(from, 0.0f);
    tween.to_ = Vec3(to, 0.0f);
    tween.onVec2_ = std::move(onUpdate);
    return tween;
}

Tween& TweenSystem::vector(Entity& owner, Vec3 from, Vec3 to, float seconds,
                           std::function<void(Vec3)> onUpdate) {
    Tween& tween = start(owner, Tween::Kind::Vec3, seconds);
    tween.from_ = from;
    tween.to_ = to;
    tween.onVec3_ = std::move(onUpdate);
    return tween;
}

Tween& TweenSystem::vectorTo(Entity& owner, const std::function<Vec2()>& get, std::function<void(Vec2)> set,
                             Vec2 to, float seconds) {
    // The getter is called once, now, so later changes to the value by other code do not shift the
    // tween's start.
    return vector(owner, get(), to, seconds, std::move(set));
}

Tween& TweenSystem::vectorTo(Entity& owner, const std::function<Vec3()>& get, std::function<void(Vec3)> set,
                             Vec3 to, float seconds) {
    return vector(owner, get(), to, seconds, std::move(set));
}

Tween& TweenSystem::punch(Entity& owner, const std::function<Vec3()>& get, std::function<void(Vec3)> set,
                          Vec3 punch, float seconds, int vibrato, float elasticity) {
    Tween& tween = start(owner, Tween::Kind::Punch, seconds);
    // The present value is both the base of every swing and the value restored at the end.
    tween.from_ = get();
    tween.to_ = punch;
    tween.vibrato_ = vibrato;
    tween.elasticity_ = elasticity;
    tween.onVec3_ = std::move(set);
    return tween;
}

Tween& TweenSystem::moveTo(Transform& transform, Vec3 worldPosition, float seconds) {
    // The callback outlives this call, so it holds a Ref and looks the entity up at each update
    // instead of keeping the Transform reference.
    Ref<Entity> target(transform.entity());
    return vector(transform.entity(), transform.position(), worldPosition, seconds, [target](Vec3 p) {
        if (Entity* e = target.get()) e->transform().setPosition(p);
    });
}

Tween& TweenSystem::scaleTo(Transform& transform, Vec3 localScale, float seconds) {
    Ref<Entity> target(transform.entity());
    return vector(transform.entity(), transform.localScale(), localScale, seconds, [target](Vec3 s) {
        if (Entity* e = target.get()) e->transform().setLocalScale(s);
    });
}

Tween& TweenSystem::punchScale(Transform& transform, Vec3 punchVector, float seconds, int vibrato,
                               float elasticity) {
    Ref<Entity> target(transform.entity());
    return punch(
        transform.entity(), [&transform] { return transform.localScale(); },
        [target](Vec3 s) {
            if (Entity* e = target.get()) e->transform().setLocalScale(s);
        },
        punchVector, seconds, vibrato, elasticity);
}

// ---------------------------------------------------------------- handles

bool TweenSystem::isRunning(TweenHandle handle) const {
    if (handle.index >= slots_.size()) return false;
    const Tween& tween = slots_[handle.index];
    // The generation rejects a handle whose slot has been recycled; running_ rejects a tween that
    // has ended but still awaits releaseEnded.
    return tween.generation_ == handle.generation && tween.running_;
}

void TweenSystem::cancel(TweenHandle handle) {
    // The test makes a second cancel harmless: finish lowers runningCount_ each time it is called,
    // so it must get only running tweens.
    if (isRunning(handle)) finish(slots_[handle.index]);
}

void TweenSystem::cancelAll(const Entity& owner) {
    // finish leaves order_ unchanged, so this loop can also run from a callback during
    // advanceAll's own walk.
    for (const std::uint32_t index : order_) {
        Tween& tween = slots_[index];
        if (tween.running_ && tween.owner_.get() == &owner) finish(tween);
    }
}

// ---------------------------------------------------------------- per frame

void TweenSystem::onTweens(float frameSeconds) {
    advanceAll(frameSeconds, false);
}

void TweenSystem::onPausedFrame(float frameSeconds) {
    advanceAll(frameSeconds, true);
}

void TweenSystem::advanceAll(float frameSeconds, bool pausedOnly) {
    updating_ = true;
    // By index and re-reading the size: tweens started by callbacks join this same pass.
    for (std::size_t i = 0; i < order_.size(); ++i) {
        Tween& tween = slots_[order_[i]];
        // A tween skipped during a pause keeps its elapsed time and goes on from there afterwards.
        if (!tween.running_ || (pausedOnly && !tween.runsWhilePaused_)) continue;
        // The owner is gone, so the tween ends without a last value or its completion callback.
        if (!tween.owner_) {
            finish(tween);
            continue;
        }
        advance(tween, frameSeconds);
    }
    updating_ = false;
    // The flag also covers tweens cancelled between passes, whose slots are recycled here.
    if (hasEnded_) releaseEnded();
}

void TweenSystem::advance(Tween& tween, float frameSeconds) {
    // The first update adds no time, so it delivers the start value. A 0.5 s tween at 0.25 s per
    // frame updates at 0, 0.25 and 0.5.
    if (tween.updated_) {
        tween.elapsed_ += static_cast<double>(frameSeconds);
    } else {
        tween.updated_ = true;
    }
    const double duration = tween.duration_;
    // The tolerance keeps a sum that rounding left just short of the duration from costing an
    // extra frame. A duration of 0 is at its end on the first update, so the division below never
    // sees it.
    const bool atEnd = tween.elapsed_ >= duration - kEndTolerance;
    const float progress = atEnd ? 1.0f : static_cast<float>(tween.elapsed_ / duration);
    deliver(tween, progress, atEnd);
    if (!atEnd || !tween.running_) return;  // the update callback may have cancelled it
    // Moved to a local so that the callback does not depend on the slot. finish comes first, so
    // inside the callback the tween's handle already reads as not running.
    std::function<void()> completion = std::move(tween.onComplete_);
    finish(tween);
    if (completion) completion();  // `tween` may be reused from here on: do not touch it
}

void TweenSystem::deliver(Tween& tween, float progress, bool atEnd) {
    // The end value is passed on as given, because interpolating can miss it: from 1e8 to 1, float
    // rounding would land on 0.
    const float share = atEnd ? 1.0f : applyEase(tween.ease_, progress);
    switch (tween.kind_) {
        case Tween::Kind::Float:
            if (tween.onFloat_)
                tween.onFloat_(atEnd ? tween.to_.x : tween.from_.x + (tween.to_.x - tween.from_.x) * share);
            break;
        case Tween::Kind::Vec2: {
            const Vec3 v = atEnd ? tween.to_ : tween.from_ + (tween.to_ - tween.from_) * share;
            if (tween.onVec2_) tween.onVec2_(Vec2(v));
            break;
        }
        case Tween::Kind::Vec3:
            if (tween.onVec3_)
                tween.onVec3_(atEnd ? tween.to_ : tween.from_ + (tween.to_ - tween.from_) * share);
            break;
        case Tween::Kind::Punch:
            if (tween.onVec3_) {
                // The eased share serves as the punch's progress, so the curve changes the timing
                // of the swings. From 1 with a punch of 0.2, an offset of 0.75 gives 1.15.
                const float offset = atEnd ? 0.0f : punchOffset(share, tween.vibrato_, tween.elasticity_);
                tween.onVec3_(atEnd ? tween.from_ : tween.from_ + tween.to_ * offset);
            }
            break;
    }
}

void TweenSystem::finish(Tween& tween) {
    tween.running_ = false;
    --runningCount_;
    hasEnded_ = true;
    // During a pass the callback being cleared might be the one now executing, and destroying a
    // running std::function is undefined behaviour, so releaseEnded clears it later.
    if (!updating_) {
        // Outside the pass nothing is calling into the tween: drop its captures now.
        tween.onFloat_ = nullptr;
        tween.onVec2_ = nullptr;
        tween.onVec3_ = nullptr;
        tween.onComplete_ = nullptr;
    }
}

void TweenSystem::releaseEnded() {
    std::size_t kept = 0;
    for (const std::uint32_t index : order_) {
        Tween& tween = slots_[index];
        if (tween.running_) {
            // Compacts in place and keeps the starting order: [4, 7, 2] with 7 ended becomes [4,
            // 2], and 7 goes to free_.
            order_[kept++] = index;
            continue;
        }
        tween.onFloat_ = nullptr;
        tween.onVec2_ = nullptr;
        tween.onVec3_ = nullptr;
        tween.onComplete_ = nullptr;
        tween.owner_.reset();
        // Handles to the ended tween stop matching before the slot can be given out again.
        ++tween.generation_;
        free_.push_back(index);
    }
    order_.resize(kept);
    hasEnded_ = false;
}

}  // namespace ef
