#pragma once
// A tool's animated material: scrolls the main texture and tweens the glow "_CutOff" after the meter.

#include <memory>

#include "platform/core/Component.h"

namespace ef {
class Material;
}

class TextureAnimation : public ef::ComponentOf<TextureAnimation> {
public:
    static void describe(ef::TypeBuilder<TextureAnimation>& t);

    std::shared_ptr<ef::Material> mat;  // the animated material ("_CutOff" and a main texture)
    float cutOff = 0.0f;                // no operation reads it
    float animationSpeed = 0.0f;        // texture units per second along v

    void onStart() override;
    void onFixedUpdate(float stepSeconds) override;
    void MakeitOne();
    void UpdateTexture(float val);

private:
    float offset = 0.0f;  // current scroll offset
};
