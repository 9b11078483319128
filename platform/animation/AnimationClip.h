#pragma once
// AnimationClip: keyframed local poses of entities below an animated entity, and events at clip times.
// A clip is data: it is shared by every animator and clip player that plays it and never changes while
// they play it.

#include <string>
#include <vector>

#include "platform/core/Component.h"  // OperationArgument
#include "platform/core/Math.h"

namespace ef {

// Which local value of the target's transform a track drives.
enum class TrackProperty { Position, Rotation, Scale };

// One animated value of one entity. Keys are in ascending time; between keys the value is interpolated
// linearly (rotations spherically); before the first key it holds the first, after the last the last.
struct ClipTrack {
    // Path of the target from the animated entity through child names ("Arm/Hand"); empty: the entity itself.
    std::string path;
    TrackProperty property = TrackProperty::Position;
    std::vector<float> times;     // seconds from the start of the clip
    std::vector<Vec3> vectors;    // positions (metres) or scales, for Position and Scale tracks
    std::vector<Quat> rotations;  // for Rotation tracks

    Vec3 sampleVector(float seconds) const;
    Quat sampleRotation(float seconds) const;
};

// A named operation called at a clip time on the components of the animated entity (or of its root).
struct ClipEvent {
    float time = 0.0f;  // seconds from the start of the clip, 0..duration
    std::string operation;
    OperationArgument argument;
};

class AnimationClip {
public:
    AnimationClip(std::string name, float durationSeconds, bool loop);

    const std::string& name() const { return name_; }
    // Length in seconds; always above zero.
    float duration() const { return duration_; }
    bool loops() const { return loop_; }
    const std::vector<ClipTrack>& tracks() const { return tracks_; }
    // Events in ascending time (equal times keep the order they were added in).
    const std::vector<ClipEvent>& events() const { return events_; }

    // Keys for building a clip in code; each call adds one key to the track of (path, property), which is
    // created on first use. Keys may come in any order. Rotations are Euler angles in degrees.
    AnimationClip& positionKey(const std::string& path, float seconds, Vec3 position);
    AnimationClip& rotationKey(const std::string& path, float seconds, Vec3 eulerDegrees);
    AnimationClip& rotationKey(const std::string& path, float seconds, Quat rotation);
    AnimationClip& scaleKey(const std::string& path, float seconds, Vec3 scale);
    AnimationClip& event(float seconds, std::string operation, OperationArgument argument = {});

private:
    ClipTrack& track(const std::string& path, TrackProperty property);
    std::size_t insertTime(ClipTrack& track, float seconds);

    std::string name_;
    float duration_;
    bool loop_;
    std::vector<ClipTrack> tracks_;
    std::vector<ClipEvent> events_;
};

}  // namespace ef
