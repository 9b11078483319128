// Two-tone vertex colouring: the strict midpoint rule, its degenerate meshes, and the world-space centre.

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/World.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "presentation/VertexColours.h"

namespace {
enum Tone { Near, Far };
}  // namespace

// Distances run from the centre of the world-space bounds to each stored vertex, and the midpoint
// lies halfway between the smallest and the largest. Only a vertex strictly beyond it is Far, so
// when all distances are equal none qualifies. In the last case the distances 6 and 0 give a
// midpoint of 3, hence Far and Near.
TEST(VertexColours, SplitsAtTheMidpointOfTheDistances) {
    struct Case {
        const char* name;
        std::vector<ef::Vec3> vertices;  // mesh space
        ef::Vec3 placedAt;               // the object's world position
        std::vector<Tone> tones;
    };
    const Case cases[] = {
        // Bounds centred on the origin; distances 3, 3, 1, 2: mid 2, and 2 itself is near.
        {"a vertex exactly at mid is near",
         {{-3.0f, 0.0f, 0.0f}, {3.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}},
         {0.0f, 0.0f, 0.0f},
         {Far, Far, Near, Near}},
        {"equal distances are all near",
         {{-1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, -1.0f, 0.0f}},
         {0.0f, 0.0f, 0.0f},
         {Near, Near, Near, Near}},
        {"a single vertex is near", {{4.0f, 5.0f, 6.0f}}, {0.0f, 0.0f, 0.0f}, {Near}},
        {"no vertices, no colours", {}, {0.0f, 0.0f, 0.0f}, {}},
        // The centre moves to (3, 0, 0) in the world; the vertices are measured as stored: 6 and 0.
        {"the split follows the placement",
         {{-3.0f, 0.0f, 0.0f}, {3.0f, 0.0f, 0.0f}},
         {3.0f, 0.0f, 0.0f},
         {Far, Near}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ef::World world;
        ef::Entity& e = world.createEntity("Ground");
        e.transform().setPosition(c.placedAt);
        // The test keeps its own pointer to the shared mesh, so it can check afterwards that the
        // colours went only to the filter's own mesh.
        auto shared = std::make_shared<ef::Mesh>();
        shared->setPositions(c.vertices);
        ef::MeshFilter& filter = e.addComponent<ef::MeshFilter>();
        filter.setSharedMesh(shared);
        e.addComponent<ef::MeshRenderer>();
        VertexColours& colours = e.addComponent<VertexColours>();
        // The two colours differ, so a vertex given the wrong tone cannot pass by chance.
        colours.GrassColour = {0.1f, 0.8f, 0.2f, 1.0f};
        colours.RockColour = {0.5f, 0.5f, 0.5f, 1.0f};

        // Called directly, with no world step, so position, mesh and renderer must all be set by
        // now.
        colours.UpdateColors();
        const std::vector<ef::Vec4>& painted = filter.mesh()->colours();
        // The sizes must agree before the loop uses the same index for painted and tones.
        ASSERT_EQ(painted.size(), c.tones.size());
        for (std::size_t i = 0; i < painted.size(); ++i) {
            EXPECT_EQ(painted[i], c.tones[i] == Far ? colours.RockColour : colours.GrassColour)
                << "vertex " << i;
        }
        EXPECT_TRUE(shared->colours().empty()) << "the shared mesh is left alone";
    }
}

// The channels are compared as whole numbers such as 68 and 174, with alpha 1. A change that
// scaled the defaults to the 0 to 1 range would fail here.
TEST(VertexColours, DefaultsArePlainNumbers) {
    const VertexColours colours;
    EXPECT_EQ(colours.GrassColour, ef::Vec4(68.0f, 174.0f, 117.0f, 1.0f));
    EXPECT_EQ(colours.WaterColour, ef::Vec4(25.0f, 59.0f, 141.0f, 1.0f));
    EXPECT_EQ(colours.DirtColour, ef::Vec4(94.0f, 81.0f, 8.0f, 1.0f));
    EXPECT_EQ(colours.RockColour, ef::Vec4(165.0f, 165.0f, 165.0f, 1.0f));
    EXPECT_EQ(colours.SnowColor, ef::Vec4(255.0f, 255.0f, 255.0f, 1.0f));
}
