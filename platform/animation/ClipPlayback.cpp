/*
 * Moves the playing position of a clip forward, writes the sampled values into the transforms of
 * the owner and the entities below it, and delivers the events passed on the way. After start()
 * has reset the position, advance() works out the new time, collects events and poses. Calling the
 * events is a separate step: the list filled by advance() goes to fire(), so handlers run when
 * position and pose are settled. The clip is held by bare pointer and the list points into its
 * events, so the clip must outlive both.
 */
#include "platform/animation/ClipPlayback.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/core/SaturatingMath.h"

namespace ef {

void ClipPlayback::start(const AnimationClip* clip) {
    clip_ = clip;
    local_ = 0.0f;
    loops_ = 0;
    finished_ = false;
    ++generation_;
    const std::size_t tracks = clip ? clip->tracks().size() : 0;
    // Both lists are indexed by track and must match the new clip. The sets of operations already
    // warned about are kept, so a restart does not repeat those warnings.
    targets_.assign(tracks, Ref<Entity>());
    missingWarned_.assign(tracks, false);
}

float ClipPlayback::normalizedTime() const {
    if (!clip_) return 1.0f;
    // Two completed loops and 0.3 seconds into a clip of 0.6 give 2.5.
    return static_cast<float>(loops_) + local_ / clip_->duration();
}

void ClipPlayback::advance(float seconds, Entity& owner, std::vector<const ClipEvent*>& passed) {
    if (!clip_ || finished_) return;
    if (!(seconds > 0.0f && std::isfinite(seconds))) seconds = 0.0f;  // a broken frame length moves nothing
    const float duration = clip_->duration();
    float from = local_;
    float to = local_ + seconds;
    if (clip_->loops()) {
        int wraps = 0;
        // With a duration of 1, a position of 0.75 and a step of 1.5, `to` starts at 2.25. The
        // passes collect 0.75 to 1 and 0 to 1, and `to` ends at 0.25, which the last collect()
        // covers.
        while (to >= duration && wraps < kMostLoopsPerAdvance) {
            collect(from, duration, true, passed);
            to -= duration;
            from = 0.0f;
            ++wraps;
        }
        std::int64_t skipped = 0;
        if (to >= duration) {
            // A frame many loops long (a clip far shorter than the frame): the loops beyond the limit pass
            // without their events, and only where the last of them ends matters.
            skipped =
                static_cast<std::int64_t>(std::min(std::floor(static_cast<double>(to) / duration), 1e18));
            to = std::fmod(to, duration);
        }
        loops_ = saturatingAdd(loops_, wraps + skipped);
        collect(from, to, false, passed);
        local_ = to;
    } else if (to >= duration) {
        collect(from, duration, true, passed);
        local_ = duration;
        finished_ = true;
    } else {
        collect(from, to, false, passed);
        local_ = to;
    }
    // A step of 0 gets here too and still poses, so a clip just started shows its first frame.
    pose(owner);
}

void ClipPlayback::collect(float from, float to, bool includeEnd,
                           std::vector<const ClipEvent*>& passed) const {
    for (const ClipEvent& e : clip_->events()) {
        // The end is left out unless asked for: an event at 0.5 is not passed by an advance from
        // 0.2 to 0.5 but by the next one, which starts at 0.5.
        if (e.time >= from && (e.time < to || (includeEnd && e.time <= to))) passed.push_back(&e);
    }
}

void ClipPlayback::pose(Entity& owner) {
    const auto& tracks = clip_->tracks();
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        const ClipTrack& track = tracks[i];
        if (track.times.empty()) continue;
        Entity* e = target(owner, i);
        if (!e) continue;
        Transform& t = e->transform();
        switch (track.property) {
            case TrackProperty::Position:
                t.setLocalPosition(track.sampleVector(local_));
                break;
            case TrackProperty::Rotation:
                t.setLocalRotation(track.sampleRotation(local_));
                break;
            case TrackProperty::Scale:
                t.setLocalScale(track.sampleVector(local_));
                break;
        }
    }
}

Entity* ClipPlayback::target(Entity& owner, std::size_t track) {
    // A found target is kept until the next start(), so `owner` must stay the same until then.
    // While the handle is empty the search is repeated on each pose, which picks up a child added
    // later.
    if (Entity* known = targets_[track].get()) return known;
    const std::string& path = clip_->tracks()[track].path;
    Entity* found = findByPath(owner, path);
    if (!found && !missingWarned_[track]) {
        missingWarned_[track] = true;
        log::warning(
            "clip \"" + clip_->name() + "\" animates \"" + path + "\", which is not below this entity",
            &owner);
    }
    targets_[track] = Ref<Entity>(found);
    return found;
}

void ClipPlayback::fire(Component& source, const std::vector<const ClipEvent*>& passed) {
    const std::uint32_t generation = generation_;
    for (const ClipEvent* e : passed) {
        // Checked before each event, because the handler of the previous one may have disabled the
        // source or restarted the playback; the remaining events are then dropped.
        if (!source.isActiveAndEnabled() || generation_ != generation) return;
        const ClipEventDelivery delivery = deliverClipEvent(source.entity(), *e);
        // A handler may have called clear() during the delivery, so the clip can be null here.
        const std::string ofClip = clip_ ? " of clip \"" + clip_->name() + "\"" : std::string();
        if (!delivery.received && unheardWarned_.insert(e->operation).second) {
            log::warning(
                "no component here or on the root takes the clip event \"" + e->operation + "\"" + ofClip,
                &source.entity());
        }
        if (!delivery.refusedBy.empty() && refusedWarned_.insert(e->operation).second) {
            log::warning("the clip event \"" + e->operation + "\"" + ofClip + " has an argument that " +
                             delivery.refusedBy + " cannot take",
                         &source.entity());
        }
    }
}

namespace {

// Calls the operation on every component of `entity` that has one of that name.
ClipEventDelivery callOn(Entity& entity, const ClipEvent& event) {
    // Handles first: a handler may add or remove components while the call runs.
    std::vector<Ref<Component>> receivers;
    for (const auto& c : entity.components()) {
        if (c->type().findOperation(event.operation)) receivers.emplace_back(c.get());
    }
    ClipEventDelivery delivery;
    delivery.received = !receivers.empty();
    for (const auto& ref : receivers) {
        Component* c = ref.get();
        // When several components refuse the argument, the type name of the last one remains.
        if (c && !c->callOperation(event.operation, event.argument)) delivery.refusedBy = c->type().name();
    }
    return delivery;
}

}  // namespace

ClipEventDelivery deliverClipEvent(Entity& entity, const ClipEvent& event) {
    ClipEventDelivery own = callOn(entity, event);
    Entity& root = entity.root();
    // A component here that has the operation keeps the event from the root, even if it refused
    // the argument.
    if (own.received || &root == &entity) return own;
    return callOn(root, event);
}

Entity* findByPath(Entity& from, const std::string& path) {
    Entity* at = &from;
    std::size_t begin = 0;
    while (at && begin < path.size()) {
        const std::size_t slash = path.find('/', begin);
        const std::size_t end = slash == std::string::npos ? path.size() : slash;
        // For "Arm/Hand" this looks up "Arm" from 0 to 3, then "Hand" from 4 to 8, and `begin`
        // becomes 9, which ends the loop. A slash at the end adds no further step.
        at = at->findChild(std::string_view(path).substr(begin, end - begin));
        begin = end + 1;
    }
    return at;
}

}  // namespace ef
