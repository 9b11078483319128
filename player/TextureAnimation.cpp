#include "player/TextureAnimation.h"

#include "platform/core/World.h"
#include "platform/render/Material.h"
#include "platform/tween/TweenSystem.h"

namespace {

constexpr const char* kCutOff = "_CutOff";   // the glow's fill value of the tool shader
constexpr float kCutOffTweenSeconds = 0.5f;  // every glow change takes this long

}  // namespace

void TextureAnimation::describe(ef::TypeBuilder<TextureAnimation>& t) {
    t.name("TextureAnimation");
    t.field("mat", &TextureAnimation::mat);
    t.field("cutOff", &TextureAnimation::cutOff);
    t.field("animationSpeed", &TextureAnimation::animationSpeed);
    t.operation("MakeitOne", &TextureAnimation::MakeitOne);
    t.operation("UpdateTexture", &TextureAnimation::UpdateTexture);
}

void TextureAnimation::onStart() {
    cutOff = 0.0f;
    if (!mat) return;
    mat->setFloat(kCutOff, 0.0f);
    mat->mainTextureOffset = ef::Vec2(0.0f, offset);
}

void TextureAnimation::onFixedUpdate(float stepSeconds) {
    offset += animationSpeed * stepSeconds;
    // Only v scrolls, for every tool: the glow texture streams along the tool's length.
    if (mat) mat->mainTextureOffset = ef::Vec2(0.0f, offset);
}

void TextureAnimation::MakeitOne() {
    if (mat) mat->setFloat(kCutOff, 0.0f);
}

void TextureAnimation::UpdateTexture(float val) {
    if (!mat || entity().isDestroying()) return;
    const float from = mat->getFloat(kCutOff);
    // Later calls do not cancel earlier tweens: all last as long, so the last one started ends last and
    // its end value stays. Values above 1 pass unchanged (a full meter gives 1.45 to 2.2).
    std::shared_ptr<ef::Material> target = mat;
    world()
        .module<ef::TweenSystem>()
        .value(entity(), from, val, kCutOffTweenSeconds,
               [target](float value) { target->setFloat(kCutOff, value); })
        .setEase(ef::Ease::Linear);
}
