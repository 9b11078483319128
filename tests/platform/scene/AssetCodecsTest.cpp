// Fields that name assets: materials from their files, built-in meshes, rectangles; shared once read.

#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/Texture.h"
#include "platform/scene/SceneLibrary.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiComponents.h"
#include "tests/platform/scene/SceneTestTypes.h"

namespace {

// Scene text goes through a `SceneLibrary` into a `World`, and the tests then look at what the
// components hold. Fields that name the same material file, mesh shape or render target must end
// up with the same object, also after saving and loading again. Values that cannot be read must
// refuse the scene with an error placed at the field that named the asset. The fixture registers
// the component types and writes one good material; each test makes its own library over that
// folder.
struct AssetCodecsTest : ::testing::Test {
    // The render and UI types are added to the test registry here because the scenes below use
    // Camera, MeshRenderer and Image, which the library looks up by name while loading. The stone
    // material sets one value of each kind that the first test reads back.
    AssetCodecsTest() : registry(scenetest::testRegistry()) {
        ef::registerRenderComponents(registry);
        ef::registerUiComponents(registry);
        std::filesystem::create_directories(folder.path() / "materials");
        folder.write("materials/stone.material.json", R"({"shader": "unlit", "colour": [0.5, 0.5, 0.5],
          "twoSided": true, "floats": {"_CutOff": 0.25}, "floatArrays": {"_Heights": [0, 1, 2]}, "vectorArrays": {"_HeightsColors": [[1, 0, 0, 1]]}})");
    }
    scenetest::TempDataFolder folder;
    ef::ComponentRegistry registry;
    ef::World world;
};

TEST_F(AssetCodecsTest, MaterialsMeshesAndRectanglesAreReadAndShared) {
    ef::SceneLibrary library(registry, folder.path());
    // A and B repeat the same mesh description and material path word for word, so that the
    // objects they receive can be compared below.
    const auto loaded = library.loadSceneText(world, R"({"entities": [
      {"name": "A", "components": [{"type": "MeshFilter", "fields": {"mesh": {"shape": "box", "size": [2, 1, 2]}}},
                                   {"type": "MeshRenderer", "fields": {"materials": ["materials/stone.material.json"]}}]},
      {"name": "B", "components": [{"type": "MeshFilter", "fields": {"mesh": {"shape": "box", "size": [2, 1, 2]}}},
                                   {"type": "MeshRenderer", "fields": {"materials": ["materials/stone.material.json"]}}]},
      {"name": "Eye", "components": [{"type": "Camera", "fields": {"viewportRect": [0, 0, 0.5, 1]}}]}]})",
                                              "assets.scene.json");
    ASSERT_TRUE(loaded.ok()) << loaded.error().line();
    // Roots keep the order of the scene text: A is 0, B is 1 and Eye is 2.
    const auto* a = world.roots()[0]->getComponent<ef::MeshRenderer>();
    const auto* b = world.roots()[1]->getComponent<ef::MeshRenderer>();
    ASSERT_EQ(a->sharedMaterials().size(), 1u);
    const ef::Material& stone = *a->sharedMaterials()[0];
    EXPECT_EQ(stone.shader, "unlit");
    // The file gives only three colour numbers; the alpha is filled in as 1.
    EXPECT_EQ(stone.colour, ef::Vec4(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_TRUE(stone.twoSided);
    EXPECT_FLOAT_EQ(stone.getFloat("_CutOff"), 0.25f);
    EXPECT_EQ(stone.getFloatArray("_Heights").size(), 3u);
    EXPECT_EQ(stone.getVectorArray("_HeightsColors").size(), 1u);
    EXPECT_EQ(a->sharedMaterials()[0], b->sharedMaterials()[0]) << "one material file, one shared material";
    // No file or name ties the two meshes together; an equal shape and size is enough to get one
    // shared mesh.
    EXPECT_EQ(world.roots()[0]->getComponent<ef::MeshFilter>()->sharedMesh(),
              world.roots()[1]->getComponent<ef::MeshFilter>()->sharedMesh());
    EXPECT_EQ(world.roots()[2]->getComponent<ef::Camera>()->viewportRect, (ef::Rect{0, 0, 0.5f, 1}));
}

TEST_F(AssetCodecsTest, ARenderTargetIsOneTextureForEveryFieldThatNamesItAndIsWrittenBackAsOne) {
    ef::SceneLibrary library(registry, folder.path());
    // Both fields spell out the target in full, and the shared name "preview" with the same size
    // makes them one texture. A differing size under one name is refused, as the next test shows.
    const auto loaded = library.loadSceneText(world, R"({"entities": [
      {"name": "Eye", "components": [{"type": "Camera", "fields": {"viewportRect": [0, 0, 0.5, 1],
         "targetTexture": {"renderTarget": "preview", "size": [256, 128]}}}]},
      {"name": "Screen", "components": [{"type": "RectTransform"},
         {"type": "Image", "fields": {"sprite": {"texture": {"renderTarget": "preview", "size": [256, 128]}}}}]}]})",
                                              "targets.scene.json");
    ASSERT_TRUE(loaded.ok()) << loaded.error().line();
    const auto* eye = world.roots()[0]->getComponent<ef::Camera>();
    const auto* screen = world.roots()[1]->getComponent<ef::Image>();
    ASSERT_NE(eye->targetTexture, nullptr);
    EXPECT_TRUE(eye->targetTexture->isRenderTarget());
    EXPECT_EQ(eye->targetTexture->width(), 256);
    EXPECT_TRUE(eye->targetTexture->pixels().empty()) << "its pixels are drawn by the backend";
    ASSERT_NE(screen->sprite, nullptr);
    EXPECT_EQ(screen->sprite->texture(), eye->targetTexture) << "the camera draws what the image shows";
    // The camera covers the left half of its 256 × 128 target: 0.5 × 256 = 128 wide and 1 × 128 =
    // 128 high.
    EXPECT_EQ(eye->pixelRect(), (ef::Rect{0, 0, 128, 128}))
        << "the rectangle is the texture's, not the screen's";

    const ef::Result<std::string> saved = library.saveScene(world);
    ASSERT_TRUE(saved.ok()) << saved.error().line();
    ef::World again;
    // A second world and a new library read the saved text, so the shared target has to come from
    // what was written, not from objects the first library already holds. The library is a
    // temporary that is gone after this statement, yet the texture is still used below.
    ASSERT_TRUE(ef::SceneLibrary(registry, folder.path())
                    .loadSceneText(again, saved.value(), "saved.scene.json")
                    .ok());
    const auto* reread = again.roots()[0]->getComponent<ef::Camera>();
    ASSERT_NE(reread->targetTexture, nullptr);
    EXPECT_TRUE(reread->targetTexture->isRenderTarget());
    EXPECT_EQ(reread->targetTexture, again.roots()[1]->getComponent<ef::Image>()->sprite->texture());
}

TEST_F(AssetCodecsTest, BadRenderTargetsAreRefusedAtTheirPlace) {
    // `value` is the JSON given to the second camera's field, and `place` is what the error adds
    // to that field's own path. An empty `place` means the error is at the field itself, because
    // the value is well formed but clashes with an earlier one.
    const struct {
        const char* value;
        const char* place;
        const char* message;
    } cases[] = {
        {R"({"renderTarget": "t", "size": [0, 64]})", "/size/0", "expected 1..4096 pixels"},
        {R"({"renderTarget": "t", "size": [64]})", "/size", "expected [width, height]"},
        {R"({"renderTarget": "", "size": [64, 64]})", "/renderTarget", "expected the render target's name"},
        {R"({"renderTarget": "t", "size": [64, 64], "format": 1})", "/format", "unknown key 'format'"},
        {R"({"renderTarget": "first", "size": [32, 32]})", "", "already 64x64 pixels"},
    };
    for (const auto& c : cases) {
        // With a new library for each case, the target "first" takes its size from this case's
        // scene and not from one loaded before.
        ef::SceneLibrary library(registry, folder.path());
        // The first camera is always good and makes "first" at 64 × 64. The tested value sits in
        // the second camera, hence `components/1` in the expected place. The last case asks for
        // the same name at 32 × 32 and must be refused instead of resizing the target or making
        // another.
        const std::string text =
            std::string(
                R"({"entities": [{"name": "A", "components": [{"type": "Camera", "fields": {"targetTexture": {"renderTarget": "first", "size": [64, 64]}}},)") +
            R"({"type": "Camera", "fields": {"targetTexture": )" + c.value + "}}]}]}";
        const auto loaded = library.loadSceneText(world, text, "targets.scene.json");
        ASSERT_FALSE(loaded.ok()) << c.value;
        // For a size of [0, 64] the full place ends in `targetTexture/size/0`, the index of the
        // width.
        EXPECT_EQ(loaded.error().place,
                  std::string("/entities/0/components/1/fields/targetTexture") + c.place)
            << loaded.error().line();
        EXPECT_NE(loaded.error().message.find(c.message), std::string::npos) << loaded.error().line();
    }
}

TEST_F(AssetCodecsTest, BadAssetsAreRefusedAtTheFieldThatNamesThem) {
    folder.write("materials/bad.material.json", R"({"colour": "red"})");
    // The number is too large for a double, so parsing itself fails. The line break is there to
    // check the position: on the second line the number begins at column 14, counted from 1.
    folder.write("materials/huge.material.json", "{\"floats\": {\n  \"_CutOff\": 1e999}}");
    // 4294967296 is 2 to the power 32, one more than even an unsigned 32-bit integer holds, so it
    // must be refused and not wrapped to 0.
    folder.write("materials/wide.material.json", R"({"ints": {"_Count": 4294967296}})");
    // A number does not stand in for a boolean, even when it is 1.
    folder.write("materials/sides.material.json", R"({"twoSided": 1})");
    // `message` is the part that must appear in the error. For a fault inside a material file it
    // holds that file's name and the place within it.
    const struct {
        const char* field;
        const char* message;
    } cases[] = {
        {R"("materials": ["materials/none.material.json"])", "cannot read the material file"},
        {R"("materials": ["materials/bad.material.json"])",
         "in materials/bad.material.json at /colour: expected [r, g, b]"},
        {R"("materials": ["../materials/stone.material.json"])", "inside the data folder"},
        {R"("materials": ["materials/huge.material.json"])",
         "in materials/huge.material.json at line 2, column 14: not valid JSON: number overflow parsing "
         "'1e999'"},
        {R"("materials": ["materials/wide.material.json"])",
         "in materials/wide.material.json at /ints/_Count: expected a 32-bit integer"},
        {R"("materials": ["materials/sides.material.json"])",
         "in materials/sides.material.json at /twoSided: expected true or false"},
    };
    for (const auto& c : cases) {
        ef::SceneLibrary library(registry, folder.path());
        const std::string text =
            std::string(
                R"({"entities": [{"name": "A", "components": [{"type": "MeshRenderer", "fields": {)") +
            c.field + "}}]}]}";
        const auto loaded = library.loadSceneText(world, text, "assets.scene.json");
        ASSERT_FALSE(loaded.ok()) << c.field;
        // The place belongs to the scene, so it is the same for each case: the first entry of
        // `materials`. Where in the material file the fault lies is told by the message instead.
        EXPECT_EQ(loaded.error().place, "/entities/0/components/0/fields/materials/0")
            << loaded.error().line();
        EXPECT_NE(loaded.error().message.find(c.message), std::string::npos) << loaded.error().line();
    }
}

}  // namespace
