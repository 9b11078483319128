// Built-in shapes, attribute checks, per-instance meshes and renderer bounds.

#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace {

// Checks the mesh factories, the attribute setters, the filter's sharing and the renderers' world
// bounds. Each row of the shape table pairs a factory call with the bounds size it must give, and
// the first test puts every row through the same geometric checks, so a new shape is covered by
// adding a row. The remaining tests build the meshes they need, and those about components build
// their own world, so no test depends on another having run.
struct ShapeCase {
    const char* what;
    std::function<std::shared_ptr<ef::Mesh>()> make;
    ef::Vec3 size;  // expected size of the bounds
};

// The sizes follow from the arguments: a torus of radius 1 with a 0.25 tube reaches 1.25 from the
// centre, so it is 2.5 across and 0.5 high. The capsule's 3.0 is its whole height, caps included,
// and the flat shapes have a height of 0.
const ShapeCase kShapes[] = {
    {"box",
     [] {
         return ef::Mesh::box({2, 3, 4});
     },
     {2, 3, 4}},
    {"sphere", [] { return ef::Mesh::sphere(1.5f, 16, 8); }, {3, 3, 3}},
    {"capsule", [] { return ef::Mesh::capsule(0.5f, 3.0f, 12, 4); }, {1, 3, 1}},
    {"cylinder", [] { return ef::Mesh::cylinder(0.5f, 2.0f, 12); }, {1, 2, 1}},
    {"plane", [] { return ef::Mesh::plane(4.0f, 2.0f, 3); }, {4, 0, 2}},
    {"ring", [] { return ef::Mesh::ring(1.0f, 1.5f, 16); }, {3, 0, 3}},
    {"torus", [] { return ef::Mesh::torus(1.0f, 0.25f, 360.0f, 16, 8); }, {2.5f, 0.5f, 2.5f}},
};

TEST(Mesh, BuiltInShapesAreClosedAroundTheOriginAndWindOutwards) {
    for (const ShapeCase& c : kShapes) {
        SCOPED_TRACE(c.what);
        const auto mesh = c.make();
        // An empty mesh would pass the loops below without checking anything, so it has to stop
        // the test here.
        ASSERT_GT(mesh->triangleCount(), 0u);
        // The loop over the triangles reads normals with position indices, so the two lists must
        // be equally long before it runs.
        ASSERT_EQ(mesh->normals().size(), mesh->vertexCount());
        ASSERT_EQ(mesh->uvs().size(), mesh->vertexCount());
        EXPECT_NEAR(glm::length(mesh->bounds().center), 0.0f, 1e-5f);
        for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(mesh->bounds().size()[axis], c.size[axis], 1e-4f);

        const auto& p = mesh->positions();
        const auto& n = mesh->normals();
        const auto& idx = mesh->indices();
        for (std::size_t t = 0; t < idx.size(); t += 3) {
            // The cross product of two edges is as long as twice the triangle's area, so zero
            // means collapsed corners. Its direction shows the side from which the corners run
            // anticlockwise.
            const ef::Vec3 face = glm::cross(p[idx[t + 1]] - p[idx[t]], p[idx[t + 2]] - p[idx[t]]);
            ASSERT_GT(glm::length(face), 0.0f) << "collapsed triangle " << t / 3;
            // The sum is left unnormalised because only the sign of the dot product counts.
            const ef::Vec3 meanNormal = n[idx[t]] + n[idx[t + 1]] + n[idx[t + 2]];
            ASSERT_GT(glm::dot(face, meanNormal), 0.0f) << "triangle " << t / 3 << " winds inwards";
        }
        for (const ef::Vec3& normal : n) ASSERT_NEAR(glm::length(normal), 1.0f, 1e-4f);
    }
}

TEST(Mesh, ATorusSweptHalfWayIsAnArchOverPositiveZ) {
    const auto arch = ef::Mesh::torus(2.0f, 0.2f, 180.0f, 16, 8);
    const ef::Bounds& b = arch->bounds();
    // The tube adds its 0.2 to the sweep radius of 2, which gives the 2.2 on either side and at
    // the far end of z.
    EXPECT_NEAR(b.min().x, -2.2f, 1e-4f);
    EXPECT_NEAR(b.max().x, 2.2f, 1e-4f);
    EXPECT_NEAR(b.min().z, 0.0f, 1e-4f) << "from +x round through +z to -x, its ends cut square";
    EXPECT_NEAR(b.max().z, 2.2f, 1e-4f);
    const auto ring = ef::Mesh::ring(1.0f, 1.5f, 16);
    // A flat ring has vertices on its inner and outer circle only, so every distance from the
    // centre is one of the two radii.
    for (const ef::Vec3& p : ring->positions()) {
        const float r = glm::length(p);
        EXPECT_TRUE(std::abs(r - 1.0f) < 1e-4f || std::abs(r - 1.5f) < 1e-4f) << r;
    }
}

TEST(Mesh, AttributesOfTheWrongLengthAreRefusedWithAnError) {
    auto mesh = ef::Mesh::box();
    mesh->name = "crate";
    ef::LogCapture log;
    EXPECT_FALSE(mesh->setColours(std::vector<ef::Vec4>(3, ef::Vec4(1))));
    EXPECT_TRUE(log.contains("mesh 'crate': 3 colours for 24 vertices"));
    // A refused list leaves the mesh as it was, here still without colours.
    EXPECT_TRUE(mesh->colours().empty());
    // Two indices do not make a whole triangle; the next list has the right length but an index
    // out of range.
    EXPECT_FALSE(mesh->setIndices({0, 1}));
    EXPECT_FALSE(mesh->setIndices({0, 1, 99}));
    EXPECT_TRUE(log.contains("names vertex 99 of 24"));
    EXPECT_FALSE(mesh->setIndices({0, 1, 24})) << "one past the last vertex";
    EXPECT_TRUE(mesh->setIndices({0, 1, 23}));
    EXPECT_EQ(mesh->triangleCount(), 1u);
    // Puts a full box's indices back after the single triangle: six faces of two triangles make
    // 12.
    ASSERT_TRUE(mesh->setIndices(ef::Mesh::box()->indices()));
    EXPECT_EQ(mesh->triangleCount(), 12u);

    EXPECT_TRUE(mesh->setColours(std::vector<ef::Vec4>(24, ef::Vec4(0, 1, 0, 1))));
    // An empty list is accepted although it does not match the 24 vertices, since a mesh may go
    // without colours.
    EXPECT_TRUE(mesh->setColours({}));
}

TEST(Mesh, FilterGivesItsOwnCopyOnRequestAndKeepsIt) {
    ef::World world;
    auto shared = ef::Mesh::box();
    auto& a = world.createEntity("a").addComponent<ef::MeshFilter>();
    auto& b = world.createEntity("b").addComponent<ef::MeshFilter>();
    a.setSharedMesh(shared);
    b.setSharedMesh(shared);

    // Asking for mesh() makes the copy; sharedMesh() on the other filter does not.
    ef::Mesh* own = a.mesh();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, shared.get());
    EXPECT_TRUE(a.hasInstanceMesh());
    EXPECT_FALSE(b.hasInstanceMesh());
    // Writing to the copy must not reach the mesh that the second filter still uses.
    own->setColours(std::vector<ef::Vec4>(own->vertexCount(), ef::Vec4(1, 0, 0, 1)));
    EXPECT_TRUE(shared->colours().empty());
    EXPECT_EQ(b.sharedMesh(), shared);
    // A second request returns the same copy, and sharedMesh() now hands out that copy too, so
    // earlier edits are kept.
    EXPECT_EQ(a.mesh(), own);
    EXPECT_EQ(a.sharedMesh().get(), own);

    ef::MeshFilter& empty = world.createEntity("c").addComponent<ef::MeshFilter>();
    EXPECT_EQ(empty.mesh(), nullptr);
}

TEST(Mesh, RendererWorldBoundsFollowTheTransform) {
    ef::World world;
    ef::Entity& e = world.createEntity("crate");
    e.addComponent<ef::MeshFilter>().setSharedMesh(ef::Mesh::box({2, 1, 4}));
    auto& renderer = e.addComponent<ef::MeshRenderer>();
    e.transform().setPosition({10, 0, 0});
    e.transform().setEulerAngles({0, 90, 0});  // the 4 m side now runs along x
    e.transform().setLocalScale({1, 2, 1});

    // Scale applies before rotation: the 2 × 1 × 4 box becomes 2 × 2 × 4, and the quarter turn
    // about y swaps x and z to give 4 × 2 × 2 around x = 10.
    const ef::Bounds b = renderer.worldBounds();
    EXPECT_NEAR(b.center.x, 10.0f, 1e-5f);
    EXPECT_NEAR(b.size().x, 4.0f, 1e-5f);
    EXPECT_NEAR(b.size().y, 2.0f, 1e-5f);
    EXPECT_NEAR(b.size().z, 2.0f, 1e-5f);

    // A skinned renderer holds its mesh itself; without one the bounds shrink to the position.
    auto& skinned = world.createEntity("body").addComponent<ef::SkinnedMeshRenderer>();
    skinned.entity().transform().setPosition({0, 1, 0});
    EXPECT_EQ(skinned.worldBounds().size(), ef::Vec3(0.0f));
    EXPECT_EQ(skinned.worldBounds().center, ef::Vec3(0, 1, 0));
    skinned.sharedMesh = ef::Mesh::capsule(0.5f, 2.0f);
    // A capsule 2 m high reaches 1 m above its centre, and the entity stands at y = 1.
    EXPECT_NEAR(skinned.worldBounds().max().y, 2.0f, 1e-5f);
}

}  // namespace
