#include "presentation/FillObject.h"

#include "platform/core/Entity.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace {
// The shader reads a single band, whatever the lists hold.
constexpr int kHeightsLength = 1;
}  // namespace

void FillObject::describe(ef::TypeBuilder<FillObject>& t) {
    t.name("FillObject");
    t.field("dipPointHeights", &FillObject::dipPointHeights);
    t.field("dipPointColors", &FillObject::dipPointColors);
    t.field("ColorNumber", &FillObject::ColorNumber);
}

void FillObject::onStart() {
    // The material lives in the renderer; a handle to the renderer keeps the instance reachable without a
    // pointer that could outlive it.
    ef::MeshRenderer* renderer = entity().getComponent<ef::MeshRenderer>();
    if (!renderer || !renderer->material()) return;
    myMatRenderer_ = renderer;
    writeProperties(*myMat());
}

void FillObject::onUpdate(float /*frameSeconds*/) {
    if (ef::Material* material = myMat()) writeProperties(*material);
}

ef::Material* FillObject::myMat() const {
    ef::MeshRenderer* renderer = myMatRenderer_.get();
    return renderer ? renderer->material() : nullptr;
}

void FillObject::writeProperties(ef::Material& material) const {
    material.setInt("_HeightsLength", kHeightsLength);
    material.setFloatArray("_Heights", dipPointHeights);
    material.setVectorArray("_HeightsColors", dipPointColors);
}
