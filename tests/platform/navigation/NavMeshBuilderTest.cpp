// Building the navigation mesh from the static geometry under a root: coverage, clearance from walls,
// failures that leave no mesh, and rebuilding on a second enable.

#include <gtest/gtest.h>

#include <string>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/navigation/NavigationRegistration.h"
#include "tests/platform/navigation/NavTestWorld.h"

using eftest::NavTestWorld;

namespace {

// Whether the mesh has a point within `reach` metres across (and 0.3 m up or down) of `at`.
bool meshNear(const ef::NavigationSystem& nav, ef::Vec3 at, float reach = 0.05f) {
    // The vertical reach of 0.3 m keeps heights apart: a probe at floor level, y = 0, cannot be
    // answered by the mesh on top of a block at y = 2 or y = 4.
    return nav.nearestPoint(at, {reach, 0.3f, reach}).has_value();
}

// A mesh exists only where an agent's centre may stand, so each probe sits a known distance from a
// wall or an edge, on one side or the other of the agent's radius.
TEST(NavMeshBuilder, CoversTheFloorUnderItsRootKeepingClearOfWalls) {
    NavTestWorld t;
    ef::Entity& arena = t.world.createEntity("arena");
    t.floor("floor", 20.0f, &arena);
    t.box("pillar", {0.0f, 1.0f, 0.0f}, {1.0f, 2.0f, 1.0f}, &arena);
    t.floor("elsewhere", 10.0f, nullptr, 40.0f);  // not under the root
    ef::NavMeshBuilder& builder = t.builder(&arena);

    ASSERT_TRUE(builder.built());
    ASSERT_TRUE(t.navigation.hasNavMesh());
    const auto onFloor = t.navigation.nearestPoint({5.0f, 0.0f, 5.0f}, {0.05f, 0.3f, 0.05f});
    ASSERT_TRUE(onFloor.has_value());
    EXPECT_NEAR(onFloor->y, 0.0f, 0.15f);

    // Agents of radius 0.4 keep that far from the pillar's sides (x = ±0.5) and from the floor's edge (±10).
    EXPECT_FALSE(meshNear(t.navigation, {0.0f, 0.0f, 0.0f}, 0.6f));
    // The clearance reaches out to x = 0.5 + 0.4 = 0.9. This probe spans 0.65 to 0.75 and stays
    // inside it, while the next one, at 1.3, lies well beyond it.
    EXPECT_FALSE(meshNear(t.navigation, {0.7f, 0.0f, 0.0f}));
    EXPECT_TRUE(meshNear(t.navigation, {1.3f, 0.0f, 0.0f}));
    // The mesh should end near 10 - 0.4 = 9.6. A probe from 9.75 to 9.85 finds nothing there, and
    // one from 9.25 to 9.35 does.
    EXPECT_FALSE(meshNear(t.navigation, {9.8f, 0.0f, 0.0f}));
    EXPECT_TRUE(meshNear(t.navigation, {9.3f, 0.0f, 0.0f}));
    // The pillar is 1 m square, so taking 0.4 m off each side would leave a patch only 0.2 m wide.
    EXPECT_FALSE(meshNear(t.navigation, {0.0f, 2.0f, 0.0f}, 0.3f))
        << "the pillar's top is too small to stand on";
    // This floor is large enough to carry a mesh of its own, so a miss here can only come from its
    // having no parent under the root.
    EXPECT_FALSE(meshNear(t.navigation, {40.0f, 0.0f, 0.0f}));
}

// The undersides of floors and blocks are left out of the build when nothing lies below them; one with a
// floor below still keeps agents from walking under it.
TEST(NavMeshBuilder, AnOverhangTooLowToWalkUnderStaysAnObstacle) {
    NavTestWorld t;
    t.floor("floor", 20.0f);
    // The block is 3 m high around y = 2.5, so it spans y = 1 to y = 4. The probe of its top below
    // therefore looks at y = 4.
    t.box("overhang", {-5.0f, 2.5f, 0.0f}, {4.0f, 3.0f, 4.0f});  // its underside 1 m above the floor
    t.box("bridge", {6.0f, 2.6f, 0.0f}, {4.0f, 0.2f, 4.0f});     // 2.5 m up, higher than an agent
    t.builder(nullptr);
    EXPECT_FALSE(meshNear(t.navigation, {-5.0f, 0.0f, 0.0f}, 0.3f)) << "no room under the overhang";
    EXPECT_TRUE(meshNear(t.navigation, {-5.0f, 4.0f, 0.0f}, 0.3f)) << "its top is walkable";
    EXPECT_TRUE(meshNear(t.navigation, {6.0f, 0.0f, 0.0f}, 0.3f)) << "room enough under the bridge";
    // Both blocks end at z = ±2, so this point is open floor. It shows that the gap under the
    // overhang is local and the floor itself was built.
    EXPECT_TRUE(meshNear(t.navigation, {0.0f, 0.0f, -7.0f}));
}

TEST(NavMeshBuilder, EmptyRootTakesEveryTopLevelEntity) {
    NavTestWorld t;
    t.floor("a", 10.0f);
    // The floors span x = -5 to 5 and x = 25 to 35. With 20 m between them, each probe below can
    // be answered only by its own floor.
    t.floor("b", 10.0f, nullptr, 30.0f);
    t.builder(nullptr);
    EXPECT_TRUE(meshNear(t.navigation, {0.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(meshNear(t.navigation, {30.0f, 0.0f, 0.0f}));
}

// Each case starts from a world that already has a mesh, spoils one setting or the geometry, and
// then enables the builder. A failed build must drop the old mesh, since agents would otherwise go
// on walking on a level that is gone.
TEST(NavMeshBuilder, FailedBuildSaysWhyNamesTheBuilderAndLeavesNoMesh) {
    struct Case {
        const char* what;
        // Runs while the builder's entity is inactive, so what it changes is in place before the
        // one build being tested. The lambdas capture nothing, which lets them convert to a plain
        // function pointer.
        void (*arrange)(NavTestWorld&, ef::Entity& root, ef::NavMeshBuilder&);
        const char* message;
    };
    const Case cases[] = {
        {"zero cell size",
         [](NavTestWorld& t, ef::Entity& root, ef::NavMeshBuilder& b) {
             t.floor("floor", 10.0f, &root);
             b.cellSize = 0.0f;
         },
         "cellSize must be greater than 0"},
        {"slope of 90",
         [](NavTestWorld& t, ef::Entity& root, ef::NavMeshBuilder& b) {
             t.floor("floor", 10.0f, &root);
             b.walkableSlope = 90.0f;
         },
         "walkableSlope"},
        {"nothing under the root", [](NavTestWorld&, ef::Entity&, ef::NavMeshBuilder&) {},
         "no static geometry"},
        {"only a wall",
         [](NavTestWorld& t, ef::Entity& root, ef::NavMeshBuilder&) {
             // The sides are vertical and the top is only 0.2 m thick, narrower than the 0.8 m an
             // agent of radius 0.4 takes up. Geometry is found, then, but no ground, which gives
             // another message than an empty root.
             t.box("wall", {0.0f, 2.0f, 0.0f}, {0.2f, 4.0f, 10.0f}, &root);
         },
         "no walkable surface"},
        {"a floor steeper than the slope",
         [](NavTestWorld& t, ef::Entity& root, ef::NavMeshBuilder& b) {
             // The floor leans 40 degrees about z, 10 more than the limit set on the next line, so
             // its whole top is rejected as too steep.
             t.floor("floor", 10.0f, &root).transform().setEulerAngles({0.0f, 0.0f, 40.0f});
             b.walkableSlope = 30.0f;
         },
         "no walkable surface"},
        {"cells beyond the limit",
         [](NavTestWorld& t, ef::Entity& root, ef::NavMeshBuilder& b) {
             // At 0.1 m per cell, 1000 m makes 10,000 cells along each side and 100 million in
             // all.
             t.floor("floor", 1000.0f, &root);
             b.cellSize = 0.1f;
         },
         "raise cellSize"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NavTestWorld t;
        // Lies outside "level", so the failing build cannot pick it up. It serves only the build
        // on the next line.
        t.floor("good", 10.0f, nullptr, 50.0f);
        ASSERT_TRUE(t.navigation.build(nullptr, {}));  // a mesh from before, to be dropped
        ef::Entity& root = t.world.createEntity("level");
        ef::Entity& holder = t.world.createEntity("navmesh");
        // The entity is made inactive before the component is added. Otherwise the builder could
        // build at once, without its root and the case's settings.
        holder.setActive(false);
        auto& builder = holder.addComponent<ef::NavMeshBuilder>();
        builder.root = &root;
        c.arrange(t, root, builder);

        // Capturing starts after the first build and the arranging, so the single entry expected
        // below belongs to the failed build alone.
        ef::LogCapture log;
        holder.setActive(true);
        EXPECT_FALSE(builder.built());
        EXPECT_FALSE(t.navigation.hasNavMesh());
        // Stops the test here if the count is wrong, because the checks below index the first
        // entry. It also holds the builder to one report for each failure.
        ASSERT_EQ(log.entries().size(), 1u);
        EXPECT_EQ(log.entries()[0].level, ef::LogLevel::Error);
        EXPECT_EQ(log.entries()[0].context, "navmesh");
        EXPECT_NE(log.entries()[0].message.find(c.message), std::string::npos) << log.entries()[0].message;
    }
}

// Raw triangle lists go straight to the navigation system here, with no builder or geometry source
// between. Each bad list must be refused, with a message that points to the offending triangle or
// vertex.
TEST(NavMeshBuilder, BrokenTriangleListsAreRefusedWithTheReason) {
    // A 10 m square in the ground plane. The triangles 0, 1, 2 and 0, 2, 3 are wound so that their
    // normals point up, towards +y.
    const std::vector<ef::Vec3> square{{0, 0, 0}, {0, 0, 10}, {10, 0, 10}, {10, 0, 0}};
    struct Case {
        std::vector<ef::Vec3> vertices;
        std::vector<int> indices;
        const char* message;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each list breaks one rule: four indices leave one over after a whole triangle, index 4 is
    // one past the last of four vertices, -1 lies before the first, and a NaN coordinate has no
    // place in space. Triangles and vertices are counted from 0 in the messages.
    const Case cases[] = {
        {square, {0, 1, 2, 0}, "not a multiple of 3"},
        {square, {0, 1, 2, 0, 2, 4}, "triangle 1 refers to vertex 4, but there are 4 vertices"},
        {square, {0, 1, -1}, "refers to vertex -1"},
        {{{0, 0, 0}, {0, 0, 10}, {nan, 0, 10}}, {0, 1, 2}, "vertex 2 is not a finite point"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        ef::World world;
        auto& nav = world.module<ef::NavigationSystem>();
        ef::LogCapture log;
        EXPECT_FALSE(nav.buildFromTriangles(c.vertices, c.indices, {}));
        EXPECT_TRUE(log.contains(c.message));
    }
    ef::World world;
    auto& nav = world.module<ef::NavigationSystem>();
    // The control case: it differs from the second broken list only in its last index, 3 instead
    // of 4. The refusals above are therefore due to the faults and not to the square or the
    // default settings.
    EXPECT_TRUE(nav.buildFromTriangles(square, {0, 1, 2, 0, 2, 3}, {})) << "the same square, well formed";
}

TEST(NavMeshBuilder, WithoutAGeometrySourceTheBuildFailsAndSaysSo) {
    ef::World world;
    auto& nav = world.module<ef::NavigationSystem>();
    // Cleared explicitly, so the result does not depend on whether the world gave the system a
    // source of its own.
    nav.setGeometrySource(nullptr);
    ef::LogCapture log;
    EXPECT_FALSE(nav.build(nullptr, {}));
    EXPECT_TRUE(log.contains("no geometry source"));
}

// One builder is switched between two floors 60 m apart, first through its entity and then through
// the component. Agents standing on each floor show which mesh is current.
TEST(NavMeshBuilder, EnablingAgainRebuildsAndAgentsFindTheNewMesh) {
    NavTestWorld t;
    ef::Entity& first = t.world.createEntity("first");
    t.floor("floor1", 20.0f, &first);
    ef::Entity& second = t.world.createEntity("second");
    t.floor("floor2", 20.0f, &second, 60.0f);
    ef::NavMeshBuilder& builder = t.builder(&first);
    ef::NavAgent& onFirst = t.agent("onFirst", {0.0f, 0.0f, 0.0f});
    ef::NavAgent& onSecond = t.agent("onSecond", {60.0f, 0.0f, 0.0f});
    ASSERT_TRUE(onFirst.isOnNavMesh());
    EXPECT_FALSE(onSecond.isOnNavMesh());
    // Given while this agent has no mesh under it. The request has to be kept until a mesh
    // appears, which is checked further down.
    onSecond.setDestination({65.0f, 0.0f, 0.0f});

    // The next level: the same builder, another environment.
    builder.entity().setActive(false);
    // Changed while the entity is inactive, because the build happens on enabling and reads the
    // root then.
    builder.root = &second;
    builder.entity().setActive(true);
    ASSERT_TRUE(builder.built());
    // The new mesh replaces the old one and is not added to it: it covers only the second floor,
    // from x = 50 to x = 70, and this agent stands at 0.
    EXPECT_FALSE(onFirst.isOnNavMesh());
    EXPECT_TRUE(onSecond.isOnNavMesh());
    // Allows 5 s, or 300 frames, for the 5 m from x = 60 to x = 65.
    EXPECT_TRUE(t.stepUntil(
        [&] {
            return eftest::distanceAcross(onSecond.transform().position(), {65, 0, 0}) < 0.3f;
        },
        5.0f))
        << "the destination set before the mesh existed is followed";
    EXPECT_EQ(onFirst.transform().position(), ef::Vec3(0.0f)) << "an agent off the new mesh is left alone";

    // Disabling keeps the mesh; disabling and enabling the component itself rebuilds as well.
    builder.setEnabled(false);
    EXPECT_TRUE(onSecond.isOnNavMesh());
    builder.root = &first;
    // The entity stays active this time, so the rebuild must follow from the component's own
    // switch.
    builder.setEnabled(true);
    EXPECT_TRUE(onFirst.isOnNavMesh());
    EXPECT_FALSE(onSecond.isOnNavMesh());
}

TEST(NavMeshBuilder, SceneUnloadDropsTheMesh) {
    NavTestWorld t;
    // The scene's loader adds nothing and reports success, so no new builder can replace the mesh
    // or hide that it was dropped.
    t.world.scenes().add("empty", [](ef::World&) { return true; });
    t.floor("floor", 10.0f);
    t.builder(nullptr);
    ASSERT_TRUE(t.navigation.hasNavMesh());
    ASSERT_TRUE(t.world.loadSceneNow("empty"));
    EXPECT_FALSE(t.navigation.hasNavMesh());
}

TEST(NavMeshBuilder, BothComponentsAreRegisteredWithTheirSceneFields) {
    ef::ComponentRegistry registry;
    ef::registerNavigationComponents(registry);
    const struct {
        const char* type;
        std::vector<const char*> fields;
    } cases[] = {
        {"NavMeshBuilder",
         {"root", "walkableSlope", "climb", "agentRadius", "agentHeight", "cellSize", "cellHeight"}},
        {"NavAgent",
         {"speed", "acceleration", "angularSpeed", "radius", "height", "stoppingDistance", "baseOffset",
          "updateRotation"}},
    };
    for (const auto& c : cases) {
        // The field names are looked up through the registry, as text, so renaming a field in the
        // registration makes this test fail.
        const ef::ComponentType* type = registry.find(c.type);
        ASSERT_NE(type, nullptr) << c.type;
        for (const char* field : c.fields)
            EXPECT_NE(type->findField(field), nullptr) << c.type << "." << field;
    }
    EXPECT_NE(registry.findReference(typeid(ef::Ref<ef::NavAgent>)), nullptr)
        << "game fields may hold an agent";
}

}  // namespace
