// What the scene's part of the draw list holds for a tiny world, collected headless: a pass per drawing
// camera in drawing order, the visible renderers sorted for drawing, the sky, the light, the blob shadows,
// the particles and the flash.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/render/Backdrop.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SceneCollector.h"
#include "platform/render/SceneLight.h"
#include "platform/render/ScreenFlash.h"
#include "platform/render/SkyStrip.h"
#include "platform/render/Texture.h"

namespace {

// A world with a 400 × 300 screen and a main camera 10 m behind the origin looking along +z.
struct SceneWorld {
    // Owns every entity of the test, so the camera pointer and the renderer references that box()
    // returns are valid only while this object lives.
    ef::World world;
    ef::Camera* main = nullptr;

    SceneWorld() {
        // The size is set on the input of the coming frame, and the step makes that frame current.
        // The camera passes take their viewport from it.
        world.input().next().screenSize = {400, 300};
        world.step();
        ef::Entity& e = world.createEntity("main camera");
        // The tag is what makes this camera the main one, the one that draws the screen.
        e.setTag(ef::Camera::kMainCameraTag);
        e.transform().setPosition({0, 0, -10});
        main = &e.addComponent<ef::Camera>();
    }

    // A box of `size` metres at `position` (under `parent`, in its space) drawn with `material` (a plain
    // one named after the box when not given).
    ef::MeshRenderer& box(const std::string& name, ef::Vec3 position, ef::Vec3 size = ef::Vec3(1.0f),
                          std::shared_ptr<ef::Material> material = nullptr, ef::Entity* parent = nullptr) {
        ef::Entity& e = world.createEntity(name, parent);
        // A local position: for a child it is relative to the parent, for a box without a parent
        // it is the world position.
        e.transform().setLocalPosition(position);
        e.addComponent<ef::MeshFilter>().setSharedMesh(ef::Mesh::box(size));
        auto& renderer = e.addComponent<ef::MeshRenderer>();
        // A new material for each box, so that every draw can be told apart by its material's
        // name.
        if (!material) material = std::make_shared<ef::Material>();
        // This also renames a material that was passed in. Two boxes given the same material would
        // both carry the second name, so the helpers below return a new one per call.
        material->name = name;
        renderer.setSharedMaterial(std::move(material));
        return renderer;
    }
};

// An alpha below 1 puts a draw into the translucent list.
std::shared_ptr<ef::Material> translucentMaterial() {
    auto material = std::make_shared<ef::Material>();
    material->colour.w = 0.5f;
    return material;
}

// Having a tile size makes the surface world-tiled, and such floors are drawn after the other
// opaque things.
std::shared_ptr<ef::Material> floorMaterial() {
    auto material = std::make_shared<ef::Material>();
    material->setFloat("_TileSize", 2.0f);
    return material;
}

// Keeps the order of the draws, so a comparison of names checks the sorting too. A draw without a
// material still takes its place in the list.
std::vector<std::string> namesOf(const std::vector<ef::MeshDraw>& draws) {
    std::vector<std::string> names;
    names.reserve(draws.size());
    for (const ef::MeshDraw& draw : draws) names.push_back(draw.material ? draw.material->name : "(none)");
    return names;
}

using Names = std::vector<std::string>;

TEST(SceneCollector, DrawsTheVisibleRenderersOpaqueFirstFloorsLastThenTranslucentFarToNear) {
    SceneWorld scene;
    // The floor's centre is about 15.1 m from the eye, between the crate at 13 m and the pillar at
    // 16.1 m. Its place at the end of the list thus comes from being a floor, not from its
    // distance.
    scene.box("floor", {0, -2, 5}, {8, 0.5f, 8}, floorMaterial());
    // Added before the far glass, so the expected order cannot be the order of creation.
    scene.box("near glass", {1, 0, 0}, ef::Vec3(1.0f), translucentMaterial());
    scene.box("crate", {0, 0, 3});
    scene.box("far glass", {-1, 0, 20}, ef::Vec3(1.0f), translucentMaterial());
    scene.box("pillar", {2, 0, 6});
    // This box and the next lie within the view; only the disabled renderer and the inactive
    // entity keep them out.
    scene.box("switched off", {0, 0, 4}).setEnabled(false);
    scene.box("hidden", {0, 1, 4}).entity().setActive(false);
    // The eye is at z = −10, so this box is 10 m behind it. The next is 60 m to the side at a
    // depth of 15 m, about 76 degrees off the view axis.
    scene.box("behind the camera", {0, 0, -20});
    scene.box("off to the side", {60, 0, 5});

    const ef::SceneDrawList list = ef::collectScene(scene.world);
    ASSERT_EQ(list.passes.size(), 1u);
    const ef::CameraPass& pass = list.passes[0];
    EXPECT_EQ(pass.target, nullptr) << "the main camera draws the screen";
    EXPECT_EQ(namesOf(pass.opaque), (Names{"crate", "pillar", "floor"}));
    EXPECT_EQ(namesOf(pass.translucent), (Names{"far glass", "near glass"}));
    EXPECT_EQ(pass.opaque.back().surface, ef::SurfaceKind::WorldTiled);
    EXPECT_EQ(pass.opaque.front().model, scene.world.findByName("crate")->transform().localToWorldMatrix());
    EXPECT_EQ(pass.viewport, (ef::Rect{0, 0, 400, 300}));
    EXPECT_EQ(pass.eye, ef::Vec3(0, 0, -10));
    // View first, then projection, as matrices apply from right to left to a column vector.
    EXPECT_EQ(pass.viewProjection, scene.main->projectionMatrix() * scene.main->viewMatrix());
}

TEST(SceneCollector, OpaqueModelsComeNearToFarAndTheirPartsKeepTheirOrder) {
    SceneWorld scene;
    // A far figure whose head became live before its body (and sits nearer the eye than the body), and
    // a near one.
    ef::MeshRenderer& farBody = scene.box("far body", {0, 0, 12});
    // Child positions add up: the head is at z = 12 − 2 = 10 and the hat at 10 − 1 = 9, so the hat
    // is the part nearest the eye.
    ef::MeshRenderer& farHead = scene.box("far head", {0, 1, -2}, ef::Vec3(1.0f), nullptr, &farBody.entity());
    scene.box("far hat", {0, 0.5f, -1}, ef::Vec3(1.0f), nullptr, &farHead.entity());
    // The body re-registers last: the parts' order is the order they became live, whatever the eye.
    farBody.setEnabled(false);
    // Enabling it again moves the body behind its head and hat in the order of becoming live.
    farBody.setEnabled(true);
    scene.box("near", {0, 0, 4});
    const ef::CameraPass pass = ef::collectScene(scene.world).passes.at(0);
    // Whole models are sorted by distance, so the near box leads. Sorting single parts would put
    // the hat before the head; the expected list has the head first because it became live first.
    EXPECT_EQ(namesOf(pass.opaque), (Names{"near", "far head", "far hat", "far body"}));
}

TEST(SceneCollector, ADrawSaysWhetherItIsTwoSidedAndWhetherItsModelMirrorsTheMesh) {
    SceneWorld scene;
    auto sides = std::make_shared<ef::Material>();
    sides->twoSided = true;
    scene.box("two-sided", {-1, 0, 5}, ef::Vec3(1.0f), sides);
    // One negative axis makes the determinant negative, which reverses the winding of the
    // triangles.
    scene.box("mirrored", {1, 0, 6}).entity().transform().setLocalScale({1, -1, 1});
    // Two negative axes multiply to a positive determinant: this is a half turn about z and not a
    // mirroring.
    scene.box("turned over twice", {0, 0, 7}).entity().transform().setLocalScale({-1, -1, 1});
    const ef::CameraPass pass = ef::collectScene(scene.world).passes.at(0);
    // The checks below go by index, so the order has to be right first; the boxes stand at z = 5,
    // 6 and 7 for that.
    ASSERT_EQ(namesOf(pass.opaque), (Names{"two-sided", "mirrored", "turned over twice"}));
    EXPECT_TRUE(pass.opaque[0].twoSided);
    EXPECT_FALSE(pass.opaque[0].mirrored);
    EXPECT_FALSE(pass.opaque[1].twoSided);
    EXPECT_TRUE(pass.opaque[1].mirrored);
    EXPECT_FALSE(pass.opaque[2].mirrored) << "two mirrorings turn the winding back";
}

TEST(SceneCollector, CamerasWithATargetDrawFirstOnTheirOwnBackgroundAndTheMainCameraSeesTheSky) {
    SceneWorld scene;
    scene.box("crate", {0, 0, 3});
    ef::Entity& stage = scene.world.createEntity("preview camera");
    // Placed in front of the crate on the same axis, so both cameras have the crate in view.
    stage.transform().setPosition({0, 0, -4});
    auto& preview = stage.addComponent<ef::Camera>();
    preview.targetTexture = ef::Texture::renderTarget(128, 64, "preview");
    preview.backgroundColour = {0.5f, 0.6f, 0.7f, 1.0f};
    preview.depth = 5.0f;  // even drawn "later", a target comes before the screen
    auto& sky = scene.world.createEntity("sky").addComponent<ef::Backdrop>();
    auto& sun = scene.world.createEntity("sun").addComponent<ef::SceneLight>();
    // Points down with a length of 2; the pass must hold the opposite direction at unit length,
    // (0, 1, 0).
    sun.direction = {0, -2, 0};
    sun.colour = {0.9f, 0.8f, 0.7f, 1.0f};

    const ef::SceneDrawList list = ef::collectScene(scene.world);
    ASSERT_EQ(list.passes.size(), 2u);
    const ef::CameraPass& intoTexture = list.passes[0];
    EXPECT_EQ(intoTexture.target, preview.targetTexture);
    EXPECT_EQ(intoTexture.viewport, (ef::Rect{0, 0, 128, 64})) << "the texture's pixels, not the screen's";
    EXPECT_EQ(intoTexture.clearColour, preview.backgroundColour);
    // The backdrop is live, but a camera with a target keeps its own background colour and gets no
    // sky.
    EXPECT_TRUE(intoTexture.sky.empty());
    EXPECT_EQ(namesOf(intoTexture.opaque), (Names{"crate"}));

    const ef::CameraPass& screen = list.passes[1];
    EXPECT_EQ(screen.target, nullptr);
    EXPECT_EQ(screen.clearColour, sky.horizonColour);
    // N rows have N + 1 edge lines of two vertices each, running from bottom to top. Index N
    // therefore belongs to line N/2, halfway up, and the last vertex to the top edge.
    EXPECT_EQ(screen.sky.size(), static_cast<std::size_t>(ef::kSkyStripRows + 1) * 2);
    // Looking level, the middle of the view is the horizon's colour and the top edge leans to the zenith.
    const ef::Vec4 middle = screen.sky[ef::kSkyStripRows].colour, top = screen.sky.back().colour;
    EXPECT_NEAR(middle.x, sky.horizonColour.x, 1e-3f);
    EXPECT_LT(glm::distance(top, sky.zenithColour), glm::distance(middle, sky.zenithColour));
    EXPECT_EQ(screen.light.towardsLight, ef::Vec3(0, 1, 0));
    EXPECT_EQ(screen.light.sun, ef::Vec3(0.9f, 0.8f, 0.7f));

    preview.setEnabled(false);
    // With the preview camera off, the one pass left is the main camera's.
    EXPECT_EQ(ef::collectScene(scene.world).passes.size(), 1u) << "a disabled camera draws nothing";
}

TEST(SceneCollector, WithoutAMainCameraThereIsNoPassAndNoFlash) {
    SceneWorld scene;
    scene.box("crate", {0, 0, 3});
    scene.main->entity().addComponent<ef::ScreenFlash>().Flash();
    // Proves that the flash is running, so that the zero below is due to the disabled camera.
    EXPECT_GT(ef::collectScene(scene.world).flash.w, 0.0f) << "the main camera's flash lies over the picture";
    // Only the camera is disabled; its entity and the flash on it stay active.
    scene.main->setEnabled(false);
    const ef::SceneDrawList list = ef::collectScene(scene.world);
    EXPECT_TRUE(list.passes.empty());
    EXPECT_EQ(list.flash.w, 0.0f) << "no camera, no flash";
}

TEST(SceneCollector, BlobShadowsLieUnderCharacterSizedThingsOnly) {
    SceneWorld scene;
    // Two metres high around y = 1, so its lowest point is at y = 0 and the shadow belongs just
    // above that.
    scene.box("character", {0, 1, 5}, {1, 2, 1});
    // The slab is only 0.2 m high and the scenery 10 m each way; neither gets a shadow.
    scene.box("floor slab", {0, -1, 5}, {4, 0.2f, 4});
    scene.box("scenery", {0, 0, 30}, {10, 10, 10});
    const ef::CameraPass pass = ef::collectScene(scene.world).passes.at(0);
    ASSERT_EQ(pass.blobShadows.size(), 1u);
    // A unit square scaled to 1.2 times the width, a hair above the character's lowest point.
    const ef::Vec4 centre = pass.blobShadows[0] * ef::Vec4(0, 0, 0, 1);
    // The middle of the unit square's side, half a unit from its centre: 1.2 × 1 m × 0.5 gives the
    // 0.6 expected in x.
    const ef::Vec4 edge = pass.blobShadows[0] * ef::Vec4(0.5f, 0, 0, 1);
    // The 0.02 is the gap above the character's lowest point at 0.
    EXPECT_NEAR(centre.y, 0.02f, 1e-5f);
    EXPECT_NEAR(centre.z, 5.0f, 1e-5f);
    EXPECT_NEAR(edge.x - centre.x, 0.6f, 1e-5f);
}

TEST(SceneCollector, ParticlesAreQuadsFacingTheCameraBatchedByTexture) {
    SceneWorld scene;
    // Two emitters have no sprite, and the one with a texture is created between them. They can
    // share a batch only if grouping goes by texture and not by neighbouring emitters.
    auto& plain = scene.world.createEntity("dust").addComponent<ef::ParticleEmitter>();
    auto& sparks = scene.world.createEntity("sparks").addComponent<ef::ParticleEmitter>();
    sparks.sprite = ef::Sprite::whole(ef::Texture::solid(4, 4, ef::Vec4(1.0f)), "spark");
    auto& moreDust = scene.world.createEntity("more dust").addComponent<ef::ParticleEmitter>();
    for (ef::ParticleEmitter* emitter : {&plain, &sparks, &moreDust}) emitter->Play();
    const auto& system = scene.world.module<ef::ParticleSystem>();
    const ef::CameraPass pass = ef::collectScene(scene.world).passes.at(0);
    // Three emitters but two textures, counting no texture as one of them.
    ASSERT_EQ(pass.particles.size(), 2u);
    EXPECT_EQ(pass.particles[0].texture, nullptr);
    // The expected number comes from the live counts, so the check does not depend on an emitter's
    // default burst size.
    EXPECT_EQ(pass.particles[0].vertices.size(),
              6 * (system.liveCountOf(plain) + system.liveCountOf(moreDust)))
        << "two triangles a particle";
    EXPECT_EQ(pass.particles[1].texture, sparks.sprite->texture());
    EXPECT_EQ(pass.particles[1].vertices.size(), 6 * system.liveCountOf(sparks));
    // The camera looks along +z: each quad lies in a plane of constant z.
    const auto& quad = pass.particles[1].vertices;
    // The first six vertices are the two triangles of one particle; sharing the first vertex's z
    // means that the quad is square to the view direction.
    for (std::size_t i = 1; i < 6; ++i) EXPECT_FLOAT_EQ(quad[i].position.z, quad[0].position.z);
}

}  // namespace
