#pragma once
// ClipPlayer: plays single clips on its entity, without a state machine (traps, props). Its clips are the
// clips of an animator controller file (a file may hold clips only). It poses the entities below it and
// calls clip events like an animator; the AnimationSystem advances it once per frame, in the animation
// slot, after the animators.
//
// A looping clip plays until stopped; a non-looping one stops by itself at its end, after posing its
// last frame and firing the events at its duration. Disabling the player stops it; the pose stays as
// the clip left it.

#include <memory>
#include <string>
#include <string_view>

#include "platform/animation/AnimatorController.h"
#include "platform/animation/ClipPlayback.h"
#include "platform/core/Component.h"

namespace ef {

class ClipPlayer : public ComponentOf<ClipPlayer> {
public:
    static void describe(TypeBuilder<ClipPlayer>& type);

    // Where the clips come from (shared with others).
    std::shared_ptr<AnimatorController> clips;
    // The clip that play() plays; empty: the first clip of `clips`.
    std::string defaultClip;
    // Whether the default clip starts whenever the player is enabled.
    bool playOnEnable = false;

    // Plays the default clip from its start (restarting it if it plays). False, with a warning, when
    // there is no such clip, and false when the player is not active and enabled.
    bool play();
    // Plays the named clip from its start.
    bool play(std::string_view clipName);
    // Stops the clip where it is (the pose stays).
    void stop();
    // Whether a clip is playing.
    bool isPlaying() const { return playing_ != nullptr; }
    // Whether the named clip is the one playing.
    bool isPlaying(std::string_view clipName) const;
    // Name of the clip playing, or empty.
    const std::string& playingClipName() const;
    // Seconds into the playing clip's current loop.
    float time() const { return playback_.localTime(); }

    // Advances the playing clip by one frame. Called by the AnimationSystem; tests may call it directly.
    void advance(float frameSeconds);

    // Joins the AnimationSystem (and plays the default clip with playOnEnable) / stops and leaves it.
    void onEnable() override;
    void onDisable() override;

    // Operations for bindings: "Play" (the default clip) and "Stop".
    void Play() { play(); }
    void Stop() { stop(); }

private:
    std::shared_ptr<AnimatorController>
        playing_;  // the source of the playing clip, kept alive while it plays
    ClipPlayback playback_;
    std::vector<const ClipEvent*> passed_;
};

}  // namespace ef
