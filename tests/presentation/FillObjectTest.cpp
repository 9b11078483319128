// The shader band fill: the three properties on the object's own material instance, before the first frame
// and every frame, and nothing at all for a renderer that had no material.

#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "presentation/FillObject.h"

namespace {

// Checks which material FillObject writes its band lists to, and when. Banded builds a world with
// one box whose renderer has a material or none, adds the component and gives it three bands. The
// tests then step the world and read the properties back from the material. What the renderer
// holds by the first step decides the outcome: a material given later stays unwritten.
struct Banded {
    ef::World world;
    ef::Entity& e = world.createEntity("Hill");
    ef::MeshRenderer& renderer = e.addComponent<ef::MeshRenderer>();
    FillObject* fill = nullptr;

    explicit Banded(std::shared_ptr<ef::Material> material) {
        e.addComponent<ef::MeshFilter>().setSharedMesh(ef::Mesh::box());
        if (material) renderer.setSharedMaterial(std::move(material));
        // Added after the material, so that the renderer already has it when the component first
        // looks; hence the pointer starts as null and is filled in here.
        fill = &e.addComponent<FillObject>();
        fill->dipPointHeights = {0.5f, 2.0f, 4.0f};
        fill->dipPointColors = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    }
};

}  // namespace

TEST(FillObject, WritesTheBandsToItsOwnMaterialEveryFrame) {
    auto shared = std::make_shared<ef::Material>("bands");
    Banded b(shared);
    b.world.step();
    // The same pointer is read again after the lists change, so the later checks also show that
    // the component goes on writing to this one instance.
    ef::Material* own = b.fill->myMat();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, shared.get());
    EXPECT_EQ(own->getInt("_HeightsLength"), 1) << "always 1, not the length of the lists";
    EXPECT_EQ(own->getFloatArray("_Heights"), b.fill->dipPointHeights);
    EXPECT_EQ(own->getVectorArray("_HeightsColors"), b.fill->dipPointColors);
    EXPECT_FALSE(shared->hasFloatArray("_Heights")) << "the shared material is untouched";

    // Going from three bands to one shows that the arrays are replaced whole, with no old entries
    // left behind the new one.
    b.fill->dipPointHeights = {1.0f};
    b.fill->dipPointColors = {{1, 1, 1, 1}};
    b.world.step();
    EXPECT_EQ(own->getFloatArray("_Heights"), std::vector<float>{1.0f});
    EXPECT_EQ(own->getVectorArray("_HeightsColors"), std::vector<ef::Vec4>{ef::Vec4(1.0f)});
    EXPECT_EQ(own->getInt("_HeightsLength"), 1);
}

TEST(FillObject, RendererWithoutMaterialGetsNothingEvenLater) {
    Banded b(nullptr);
    b.world.step();
    EXPECT_EQ(b.fill->myMat(), nullptr);

    auto late = std::make_shared<ef::Material>("late");
    // The first step has already passed without a material, so this one comes too late to be
    // picked up, even after three more frames.
    b.renderer.setSharedMaterial(late);
    b.world.stepFrames(3);
    // Asks the renderer for the material it now uses, so a write to an instance of its own would
    // be noticed as well as one to the shared material.
    ef::Material* now = b.renderer.material();
    ASSERT_NE(now, nullptr);
    EXPECT_FALSE(now->hasInt("_HeightsLength"));
    EXPECT_FALSE(now->hasFloatArray("_Heights"));
    EXPECT_FALSE(now->hasVectorArray("_HeightsColors"));
}
