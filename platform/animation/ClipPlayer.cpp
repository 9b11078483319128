/*
 * Starts, advances and stops one clip at a time through a ClipPlayback. playing_ and playback_
 * change together: play(name) sets both and stop() clears both, so isPlaying() can test playing_
 * alone. While enabled, the player is registered with the AnimationSystem, and event handlers run
 * from advance() may call back into play() or stop().
 */
#include "platform/animation/ClipPlayer.h"

#include "platform/animation/AnimationSystem.h"
#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace ef {

void ClipPlayer::describe(TypeBuilder<ClipPlayer>& type) {
    type.name("ClipPlayer");
    type.field("clips", &ClipPlayer::clips);
    type.field("defaultClip", &ClipPlayer::defaultClip);
    type.field("playOnEnable", &ClipPlayer::playOnEnable);
    type.operation("Play", &ClipPlayer::Play);
    type.operation("Stop", &ClipPlayer::Stop);
}

void ClipPlayer::onEnable() {
    world().module<AnimationSystem>().add(*this);
    if (playOnEnable) play();
}

void ClipPlayer::onDisable() {
    stop();
    if (auto* system = world().findModule<AnimationSystem>()) system->remove(*this);
}

bool ClipPlayer::play() {
    // An empty defaultClip falls back to the first clip, passed on by name so that both branches
    // start through play(name).
    if (defaultClip.empty()) {
        if (!clips || clips->clips().empty()) {
            log::warning("clip player has no clips to play", &entity());
            return false;
        }
        return play(clips->clips().front()->name());
    }
    return play(defaultClip);
}

bool ClipPlayer::play(std::string_view clipName) {
    const AnimationClip* clip = clips ? clips->findClip(clipName) : nullptr;
    if (!clip) {
        log::warning("clip player has no clip \"" + std::string(clipName) + "\"" +
                         (clips ? " in \"" + clips->name() + "\"" : std::string(" (no clips are set)")),
                     &entity());
        return false;
    }
    // Tested after the lookup, so a disabled player still warns about a missing clip. Both
    // failures return before playing_ is touched, leaving a running clip as it was.
    if (!isActiveAndEnabled()) return false;
    playing_ = clips;
    playback_.start(clip);
    return true;
}

void ClipPlayer::stop() {
    playing_.reset();
    playback_.clear();
}

bool ClipPlayer::isPlaying(std::string_view clipName) const {
    return isPlaying() && playback_.clip()->name() == clipName;
}

const std::string& ClipPlayer::playingClipName() const {
    static const std::string none;
    return isPlaying() ? playback_.clip()->name() : none;
}

void ClipPlayer::advance(float frameSeconds) {
    if (!isPlaying() || !isActiveAndEnabled()) return;
    // The handles keep the clip alive even if an event handler stops or replaces it.
    const std::shared_ptr<AnimatorController> source = playing_;
    passed_.clear();
    playback_.advance(frameSeconds, entity(), passed_);
    // Both values are taken before the events fire, because a handler may restart playback_ and
    // change what it reports.
    const std::uint32_t generation = playback_.generation();
    const bool ended = playback_.finished();
    playback_.fire(*this, passed_);
    // Stop at the end unless an event handler started a clip meanwhile.
    if (ended && playback_.generation() == generation) stop();
}

}  // namespace ef
