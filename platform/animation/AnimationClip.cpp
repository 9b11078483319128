/*
 * Builds keyframe tracks and events that stay sorted by time, and samples a track at any time.
 * Each key call finds or creates its track, inserts the time through insertTime, and puts the
 * value at the returned index, so times and values stay parallel arrays. Sampling depends on both:
 * findSpan searches the sorted times, and its index is used directly on the value array.
 */
#include "platform/animation/AnimationClip.h"

#include <algorithm>
#include <cassert>

#include "platform/core/FloatMath.h"

namespace ef {

namespace {

// Index of the last key at or before `seconds` and the blend factor towards the next key.
struct KeySpan {
    std::size_t index;
    // Zero means the key at index is used alone, with no next key read.
    float blend;
};

// Needs at least one key. With times 0, 1, 3 and seconds 1.5, upper_bound finds index 2, so the
// span starts at index 1 and blend is 0.5 / 2 = 0.25.
KeySpan findSpan(const std::vector<float>& times, float seconds) {
    assert(!times.empty());
    if (seconds <= times.front()) return {0, 0.0f};
    if (seconds >= times.back()) return {times.size() - 1, 0.0f};
    const auto next = std::upper_bound(times.begin(), times.end(), seconds);
    const std::size_t i = static_cast<std::size_t>(next - times.begin()) - 1;
    const float span = times[i + 1] - times[i];
    return {i, span > 0.0f ? (seconds - times[i]) / span : 0.0f};
}

}  // namespace

Vec3 ClipTrack::sampleVector(float seconds) const {
    const KeySpan s = findSpan(times, seconds);
    // This return also keeps the last key from reading one past the end of vectors.
    if (s.blend == 0.0f) return vectors[s.index];
    return vectors[s.index] + (vectors[s.index + 1] - vectors[s.index]) * s.blend;
}

Quat ClipTrack::sampleRotation(float seconds) const {
    const KeySpan s = findSpan(times, seconds);
    if (s.blend == 0.0f) return rotations[s.index];
    // Normalizing keeps rounding in the interpolation from yielding a non-unit rotation.
    return glm::normalize(slerp(rotations[s.index], rotations[s.index + 1], s.blend));
}

AnimationClip::AnimationClip(std::string name, float durationSeconds, bool loop)
    : name_(std::move(name)), duration_(durationSeconds), loop_(loop) {
    assert(durationSeconds > 0.0f && "a clip lasts longer than zero seconds");
}

// The reference points into tracks_, so adding another track may invalidate it; use it before the
// next call.
ClipTrack& AnimationClip::track(const std::string& path, TrackProperty property) {
    for (auto& t : tracks_) {
        if (t.path == path && t.property == property) return t;
    }
    tracks_.push_back(ClipTrack{path, property, {}, {}, {}});
    return tracks_.back();
}

std::size_t AnimationClip::insertTime(ClipTrack& t, float seconds) {
    const auto at = std::upper_bound(t.times.begin(), t.times.end(), seconds);
    // Taken before the insert, which may invalidate the iterator. Inserting 1 into 0, 1, 2 gives
    // index 2: a key at an existing time goes after it.
    const std::size_t index = static_cast<std::size_t>(at - t.times.begin());
    t.times.insert(at, seconds);
    return index;
}

AnimationClip& AnimationClip::positionKey(const std::string& path, float seconds, Vec3 position) {
    ClipTrack& t = track(path, TrackProperty::Position);
    const std::size_t i = insertTime(t, seconds);
    t.vectors.insert(t.vectors.begin() + static_cast<std::ptrdiff_t>(i), position);
    return *this;
}

AnimationClip& AnimationClip::scaleKey(const std::string& path, float seconds, Vec3 scale) {
    ClipTrack& t = track(path, TrackProperty::Scale);
    const std::size_t i = insertTime(t, seconds);
    t.vectors.insert(t.vectors.begin() + static_cast<std::ptrdiff_t>(i), scale);
    return *this;
}

AnimationClip& AnimationClip::rotationKey(const std::string& path, float seconds, Vec3 eulerDegrees) {
    return rotationKey(path, seconds, rotationFromEuler(eulerDegrees));
}

AnimationClip& AnimationClip::rotationKey(const std::string& path, float seconds, Quat rotation) {
    ClipTrack& t = track(path, TrackProperty::Rotation);
    const std::size_t i = insertTime(t, seconds);
    t.rotations.insert(t.rotations.begin() + static_cast<std::ptrdiff_t>(i), glm::normalize(rotation));
    return *this;
}

AnimationClip& AnimationClip::event(float seconds, std::string operation, OperationArgument argument) {
    assert(seconds >= 0.0f && seconds <= duration_ && "an event lies within its clip");
    // The upper bound places an event behind those of equal time, which keeps their order of
    // addition.
    const auto at = std::upper_bound(events_.begin(), events_.end(), seconds,
                                     [](float s, const ClipEvent& e) { return s < e.time; });
    events_.insert(at, ClipEvent{seconds, std::move(operation), std::move(argument)});
    return *this;
}

}  // namespace ef
