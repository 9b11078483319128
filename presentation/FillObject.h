#pragma once
// Feeds the height-band shader of its object's material: the band heights and colours, handed over before
// the first frame and again every frame.

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace ef {
class Material;
class MeshRenderer;
}  // namespace ef

class FillObject : public ef::ComponentOf<FillObject> {
public:
    static void describe(ef::TypeBuilder<FillObject>& t);

    std::vector<float> dipPointHeights;    // band heights passed to the shader
    std::vector<ef::Vec4> dipPointColors;  // band colours passed to the shader
    std::int32_t ColorNumber = 0;          // not read by this component

    // Takes the material instance of the mesh renderer and writes the properties.
    void onStart() override;
    // Writes the properties again.
    void onUpdate(float frameSeconds) override;

    // The object's own material instance taken before the first frame; null when the renderer had none.
    ef::Material* myMat() const;

private:
    // Sets "_HeightsLength", "_Heights" and "_HeightsColors", in that order.
    void writeProperties(ef::Material& material) const;

    // The renderer whose material instance is written; empty when it had no material at the start.
    ef::Ref<ef::MeshRenderer> myMatRenderer_;
};
