// libFuzzer target: any bytes as an animator controller file. The loader must refuse it with one line or
// build a controller, never crash, hang or leak; an animator and a clip player then run what it built for
// a few seconds, with every parameter changed on the way.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllerFile.h"
#include "platform/animation/ClipPlayer.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace {

constexpr float kFrame = 1.0f / 30.0f;  // seconds
constexpr int kFrames = 90;

// Changes every parameter in some way on frame `frame`.
void stir(ef::Animator& animator, const ef::AnimatorController& controller, int frame) {
    for (const ef::AnimatorParameter& p : controller.parameters()) {
        switch (p.type) {
            case ef::ParameterType::Float:
                animator.setFloat(p.name, static_cast<float>(frame % 7) - 3.0f);
                break;
            case ef::ParameterType::Int:
                animator.setInt(p.name, frame % 5 - 2);
                break;
            case ef::ParameterType::Bool:
                animator.setBool(p.name, frame % 2 == 0);
                break;
            case ef::ParameterType::Trigger:
                animator.setTrigger(p.name);
                break;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (ef::log::setEchoToStderr(false), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ef::Result<std::shared_ptr<ef::AnimatorController>> result =
        ef::parseAnimatorController(text, "fuzz.controller.json");
    if (!result) {
        if (result.error().line().find('\n') != std::string::npos) std::abort();  // one line, always
        return 0;
    }
    ef::World world;
    ef::Entity& rig = world.createEntity("Rig");
    world.createEntity("Arm", &rig);
    ef::Animator& animator = rig.addComponent<ef::Animator>();
    animator.controller = result.value();
    ef::ClipPlayer& player = world.createEntity("Prop", &rig).addComponent<ef::ClipPlayer>();
    player.clips = result.value();
    player.play();
    for (int frame = 0; frame < kFrames; ++frame) {
        stir(animator, *result.value(), frame);
        animator.advance(kFrame);
        player.advance(kFrame);
    }
    return 0;
}
