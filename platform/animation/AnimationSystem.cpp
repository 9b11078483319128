/*
 * Walks the enabled animators and clip players once per frame. Both lists keep the order of
 * joining; leaving only nulls an entry, and the holes are erased after both walks, so the indexes
 * stay valid when an advance() call enables or disables components.
 */
#include "platform/animation/AnimationSystem.h"

#include <algorithm>

#include "platform/animation/Animator.h"
#include "platform/animation/ClipPlayer.h"

namespace ef {

namespace {

template <class T>
void addOnce(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}

template <class T>
void leaveHole(std::vector<T*>& list, T& item) {
    const auto it = std::find(list.begin(), list.end(), &item);
    if (it != list.end()) *it = nullptr;
}

template <class T>
std::size_t countLive(const std::vector<T*>& list) {
    return static_cast<std::size_t>(
        std::count_if(list.begin(), list.end(), [](T* p) { return p != nullptr; }));
}

}  // namespace

void AnimationSystem::add(Animator& animator) {
    addOnce(animators_, animator);
}
void AnimationSystem::remove(Animator& animator) {
    leaveHole(animators_, animator);
}
void AnimationSystem::add(ClipPlayer& player) {
    addOnce(players_, player);
}
void AnimationSystem::remove(ClipPlayer& player) {
    leaveHole(players_, player);
}
std::size_t AnimationSystem::animatorCount() const {
    return countLive(animators_);
}
std::size_t AnimationSystem::clipPlayerCount() const {
    return countLive(players_);
}

void AnimationSystem::onAnimation(float frameSeconds) {
    // Fixed before the walk, so an animator appended during it waits for the next frame.
    const std::size_t animators = animators_.size();
    for (std::size_t i = 0; i < animators; ++i) {
        if (Animator* a = animators_[i]) a->advance(frameSeconds);
    }
    // Taken after the animators have run, so a player enabled by one of them is still advanced in
    // this frame.
    const std::size_t players = players_.size();
    for (std::size_t i = 0; i < players; ++i) {
        if (ClipPlayer* p = players_[i]) p->advance(frameSeconds);
    }
    std::erase(animators_, nullptr);
    std::erase(players_, nullptr);
}

}  // namespace ef
