// Material properties and the sharing of materials between copies of a template.

#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace {

// Checks how a material keeps named properties, then how renderers share materials. The first two
// tests work on a bare material: setters and getters by name and kind, with "_MainTex" standing
// for the mainTexture field. The rest go through MeshRenderer, mostly with the TwoCopies fixture,
// whose two renderers start on one material. A change made through sharedMaterial() reaches both,
// while material() swaps in a private copy for the renderer that asks.
TEST(Material, NamedPropertiesByKindWithMissingNamesReadingEmpty) {
    ef::Material m;
    EXPECT_FALSE(m.hasFloat("_CutOff"));
    EXPECT_EQ(m.getFloat("_CutOff"), 0.0f);
    EXPECT_EQ(m.getInt("_HeightsLength"), 0);
    EXPECT_TRUE(m.getFloatArray("_Heights").empty());
    EXPECT_TRUE(m.getVectorArray("_HeightsColors").empty());
    EXPECT_EQ(m.getTexture("_Mask"), nullptr);

    m.setFloat("_CutOff", 0.2f);
    // Setting a name again replaces its value: after 0.2 and then 0.9, the read below gives 0.9.
    m.setFloat("_CutOff", 0.9f);
    m.setInt("_HeightsLength", 1);
    m.setFloatArray("_Heights", {0.5f, 1.5f});
    m.setVectorArray("_HeightsColors", {{1, 0, 0, 1}, {0, 1, 0, 1}});
    EXPECT_TRUE(m.hasFloat("_CutOff"));
    EXPECT_EQ(m.getFloat("_CutOff"), 0.9f);
    EXPECT_EQ(m.getInt("_HeightsLength"), 1);
    EXPECT_FALSE(m.hasFloat("_HeightsLength"));  // kinds are kept apart
    EXPECT_EQ(m.getFloatArray("_Heights"), (std::vector<float>{0.5f, 1.5f}));
    EXPECT_EQ(m.getVectorArray("_HeightsColors")[1], ef::Vec4(0, 1, 0, 1));
}

TEST(Material, MainTexturePropertyNameIsTheMainTexture) {
    ef::Material m;
    auto skin = ef::Texture::solid(2, 2, {1, 0, 0, 1});
    auto mask = ef::Texture::solid(1, 1, {0, 0, 0, 1});
    m.setTexture("_MainTex", skin);
    m.setTexture("_Mask", mask);
    EXPECT_EQ(m.mainTexture, skin);
    EXPECT_EQ(m.getTexture("_MainTex"), skin);
    EXPECT_TRUE(m.hasTexture("_MainTex"));
    // The name is routed to the mainTexture field and leaves no entry in the map, so there are no
    // two values that could drift apart.
    EXPECT_EQ(m.textures().count("_MainTex"), 0u);
    EXPECT_EQ(m.getTexture("_Mask"), mask);

    m.mainTexture = mask;
    EXPECT_EQ(m.getTexture("_MainTex"), mask);
}

// Two copies of one template: their renderers point at the same material.
struct TwoCopies {
    ef::World world;
    std::shared_ptr<ef::Material> shared = std::make_shared<ef::Material>("glow");
    // Plain pointers that own nothing: the components belong to entities of `world`, which lives
    // as long as this struct.
    ef::MeshRenderer* a = nullptr;
    ef::MeshRenderer* b = nullptr;

    TwoCopies() {
        shared->setFloat("_CutOff", 0.25f);
        a = &world.createEntity("a").addComponent<ef::MeshRenderer>();
        b = &world.createEntity("b").addComponent<ef::MeshRenderer>();
        a->setSharedMaterial(shared);
        b->setSharedMaterial(shared);
    }
};

TEST(Material, SharedMaterialChangesShowInEveryCopy) {
    TwoCopies t;
    t.a->sharedMaterial()->setFloat("_CutOff", 0.75f);
    EXPECT_EQ(t.b->sharedMaterial()->getFloat("_CutOff"), 0.75f);
    EXPECT_EQ(t.a->sharedMaterial(), t.b->sharedMaterial());
}

TEST(Material, AskingForTheMaterialGivesTheRendererItsOwnCopyOnce) {
    TwoCopies t;
    // This first call makes the copy; the later call must return the same pointer.
    ef::Material* own = t.a->material();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, t.shared.get());
    EXPECT_EQ(own->shader, "glow");
    EXPECT_EQ(own->getFloat("_CutOff"), 0.25f);  // a copy of the values

    own->setFloat("_CutOff", 1.0f);
    EXPECT_EQ(t.shared->getFloat("_CutOff"), 0.25f);
    EXPECT_EQ(t.b->sharedMaterial()->getFloat("_CutOff"), 0.25f);
    EXPECT_EQ(t.a->material(), own);              // kept, not copied again
    EXPECT_EQ(t.a->sharedMaterial().get(), own);  // and it is what the renderer now draws with

    // A new shared material replaces the copy; asking again copies the new one.
    auto fever = std::make_shared<ef::Material>("fever");
    // `own` is a bare pointer that keeps nothing alive, so it is not read past this line.
    t.a->setSharedMaterial(fever);
    EXPECT_EQ(t.a->sharedMaterial(), fever);
    ef::Material* ownFever = t.a->material();
    EXPECT_NE(ownFever, fever.get());
    EXPECT_EQ(ownFever->shader, "fever");
}

TEST(Material, RendererWithoutMaterialHasNoInstance) {
    ef::World world;
    auto& r = world.createEntity("r").addComponent<ef::MeshRenderer>();
    EXPECT_EQ(r.material(), nullptr);
    EXPECT_EQ(r.sharedMaterial(), nullptr);
    // With an empty slot 0 and a material in slot 1, material() answers for slot 0 and gives null,
    // while materialAt(1) still makes an instance.
    r.setSharedMaterials({nullptr, std::make_shared<ef::Material>()});
    EXPECT_EQ(r.material(), nullptr);
    EXPECT_NE(r.materialAt(1), nullptr);
}

}  // namespace
