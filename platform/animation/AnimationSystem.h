#pragma once
// AnimationSystem: the world's module that advances animators and clip players in the animation slot of
// each frame (after tweens, before navigation). Reach it with world.module<ef::AnimationSystem>().
// Components join it when enabled and leave when disabled; each frame the animators are advanced in the
// order they were enabled, then the clip players in theirs. One enabled during the pass waits for the
// next frame. It also holds the state hook types that controllers of this world may name.

#include <cstddef>
#include <vector>

#include "platform/animation/StateHookRegistry.h"
#include "platform/core/Module.h"

namespace ef {

class Animator;
class ClipPlayer;

class AnimationSystem : public Module {
public:
    static constexpr ModuleOrder kOrder = ModuleOrder::Animation;
    explicit AnimationSystem(World& world) : Module(world) {}

    // The hook types animators of this world create; add them before the scenes that name them load.
    StateHookRegistry& stateHooks() { return hooks_; }
    const StateHookRegistry& stateHooks() const { return hooks_; }

    // Called by the components' enable and disable hooks.
    void add(Animator& animator);
    void remove(Animator& animator);
    void add(ClipPlayer& player);
    void remove(ClipPlayer& player);

    // How many animators and clip players are advanced each frame.
    std::size_t animatorCount() const;
    std::size_t clipPlayerCount() const;

    // Advances every enabled animator, then every enabled clip player, by the frame's seconds.
    void onAnimation(float frameSeconds) override;

private:
    StateHookRegistry hooks_;
    // Removal leaves a hole (null) that is closed after the pass, so the lists may change while walked.
    std::vector<Animator*> animators_;
    std::vector<ClipPlayer*> players_;
};

}  // namespace ef
