#pragma once
// ClipPlayback: the playing position of one clip on one animated entity, shared by animators and clip
// players. It advances time, poses the clip's targets and tells which events the advance passed.
//
// Event timing: an advance from local time a to b passes the events with a <= time < b, so an event
// fires exactly once per pass over its time and an event at 0 fires on the first advance after a start.
// Reaching the end of a loop (or of a non-looping clip, which then stops) also passes the events at the
// duration; an advance that wraps a loop passes the rest of the old loop, then the start of the new one.
// One advance passes the events of at most kMostLoopsPerAdvance loops: loops beyond that (a frame far
// longer than a tiny clip) pass silently. An advance by a length that is not a finite positive number of
// seconds moves nothing.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/core/Ref.h"

namespace ef {

class Component;
class Entity;

class ClipPlayback {
public:
    static constexpr int kMostLoopsPerAdvance = 100;

    // Starts `clip` (null: nothing) at its first frame.
    void start(const AnimationClip* clip);
    // Forgets the clip.
    void clear() { start(nullptr); }

    const AnimationClip* clip() const { return clip_; }
    // Seconds into the current loop (0..duration).
    float localTime() const { return local_; }
    // Loops completed plus the fraction of the current one; 1 at the end of a non-looping clip, and 1 for
    // no clip at all (nothing to wait for).
    float normalizedTime() const;
    // A non-looping clip that reached its end.
    bool finished() const { return finished_; }
    // Changes with every start, so a caller can tell that an event handler restarted the playback.
    std::uint32_t generation() const { return generation_; }

    // Advances by `seconds`, poses the targets below `owner` and appends the events passed to `passed`.
    void advance(float seconds, Entity& owner, std::vector<const ClipEvent*>& passed);
    // Calls the passed events on `source`'s entity (or its root), in order, while `source` stays active and
    // enabled and the playback is not restarted. An event that nobody receives is warned about once.
    void fire(Component& source, const std::vector<const ClipEvent*>& passed);

private:
    void collect(float from, float to, bool includeEnd, std::vector<const ClipEvent*>& passed) const;
    void pose(Entity& owner);
    Entity* target(Entity& owner, std::size_t track);

    const AnimationClip* clip_ = nullptr;
    float local_ = 0.0f;
    int loops_ = 0;
    bool finished_ = false;
    std::uint32_t generation_ = 0;
    std::vector<Ref<Entity>> targets_;     // per track, resolved on first use
    std::vector<bool> missingWarned_;      // per track: the path was not found and has been warned about
    std::set<std::string> unheardWarned_;  // operations that no component received (warned once each)
    std::set<std::string> refusedWarned_;  // operations whose argument a receiver refused (warned once each)
};

// What became of a clip event.
struct ClipEventDelivery {
    bool received = false;  // some component has the operation
    std::string refusedBy;  // type name of a component that could not take the argument, if any
};

// Calls `event`'s operation on every component of `entity` that has it, or, when none has it, on the
// components of `entity`'s root.
ClipEventDelivery deliverClipEvent(Entity& entity, const ClipEvent& event);

// The entity reached from `from` through the child names of `path` ("Arm/Hand"); `from` for an empty path;
// null when a name is not found.
Entity* findByPath(Entity& from, const std::string& path);

}  // namespace ef
