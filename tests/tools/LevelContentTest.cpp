// The generated scenes: the committed files are what the generator writes now, every one of the 45
// environments has each piece the level flow binds per environment, no two walkable tops overlap in one
// plane, coins keep off the poses, every kind of trap comes in several arenas, and the level's and menu's
// wiring is in place.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "app/ComponentTypes.h"
#include "enemies/BallThrow.h"
#include "enemies/GlovesAnimationPlay.h"
#include "enemies/Traps.h"
#include "meta/MainMenu.h"
#include "meta/MenuCharacter.h"
#include "meta/OffLineEarning.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/ClipPlayer.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Renderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/SceneFiles.h"
#include "platform/scene/SceneLibrary.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "player/Player.h"
#include "presentation/OffscreenMarkersCameraScript.h"
#include "services/Corvane_Game_Analytics.h"
#include "services/Vessaro_Plugin.h"
#include "state/WaveSlots.h"
#include "tools/levelgen/GentleStart.h"
#include "tools/levelgen/LevelGenerator.h"
#include "tools/levelgen/ThemeContent.h"
#include "tools/themes/ThemeTable.h"

namespace {

// Checks the generated scenes in two ways: the committed files are compared as text with what the
// generator returns now, and the scenes are loaded into a world and their entity trees inspected.
// Tests on LoadedScenes start from a new registry and world, load scene "0" or "1" themselves,
// then look entities up by path, for the arenas through levelgen::environmentPaths. The geometry
// helpers reduce slabs and coins to polygons, areas and screen heights that a test can bound.
// Checks that later lines dereference or index on are mostly ASSERTs, which end the test there.
const std::filesystem::path kData = std::filesystem::path(EDGEFALL_SOURCE_DIR) / "data";

// A file that cannot be opened reads as an empty string, so a missing scene shows up as a mismatch
// with the generator's text. Binary mode keeps line endings as they are on disk, so the comparison
// is byte for byte.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

ef::Entity* find(ef::World& world, const std::string& path) {
    return world.findByPath(path);
}

// Loaded on the first call and shared by later ones. A failed load throws out of the initializer,
// which fails the calling test with the loader's message; the static then stays uninitialized and
// the next call tries again.
const themes::ThemeTable& shippedThemes() {
    static const themes::ThemeTable table = [] {
        ef::Result<themes::ThemeTable> load = themes::loadThemes(kData);
        if (!load) throw std::runtime_error(load.error().line());
        return std::move(load).value();
    }();
    return table;
}

TEST(LevelContent, CommittedScenesAreWhatTheGeneratorWrites) {
    // The strings are compared inside EXPECT_TRUE, so a mismatch prints the short hint instead of
    // both whole files.
    EXPECT_TRUE(readFile(kData / "scenes/1.scene.json") == levelgen::levelSceneText(shippedThemes()))
        << "data/scenes/1.scene.json is stale: run `levelgen data` and commit it";
    for (const auto& [path, text] : levelgen::themeMaterialFiles(shippedThemes())) {
        EXPECT_TRUE(readFile(kData / path) == text)
            << "data/" << path << " is stale: run `levelgen data` and commit it";
    }
    EXPECT_TRUE(readFile(kData / "scenes/0.scene.json") == levelgen::menuSceneText())
        << "data/scenes/0.scene.json is stale: run `levelgen data` and commit it";
}

// Registers the component types and state hooks before any scene is read, but loads none: each
// test loads its own, so it can start a LogCapture before or after the load. The registry is
// declared before the world and is therefore destroyed after it.
struct LoadedScenes : ::testing::Test {
    LoadedScenes() {
        edgefall::registerAllComponentTypes(registry);
        edgefall::registerAllStateHooks(world.module<ef::AnimationSystem>().stateHooks());
        ef::registerSceneFiles(world, std::make_shared<ef::SceneLibrary>(registry, kData));
    }
    ef::ComponentRegistry registry;
    ef::World world;
};

TEST_F(LoadedScenes, EveryEnvironmentIsReachableAndComplete) {
    // Started before the load, so that messages logged while the scene is read are caught too.
    ef::LogCapture log;
    ASSERT_TRUE(world.loadSceneNow("1"));
    // The streamed part is evaluated only when the check fails, that is, when there is at least
    // one entry, so entries()[0] exists.
    EXPECT_TRUE(log.entries().empty()) << log.entries()[0].message;
    ef::Entity* environments = find(world, "/Environments");
    ASSERT_NE(environments, nullptr);
    EXPECT_EQ(environments->childCount(), levelgen::kEnvironmentCount);

    // Floor shapes seen so far, as slab names without their zone letter. It is filled across all
    // environments and checked after the loop, since one arena need not show every shape.
    std::set<std::string> footprints;
    std::vector<int> waveSizes;  // enemies of both waves, by environment
    for (int e = 0; e < levelgen::kEnvironmentCount; ++e) {
        SCOPED_TRACE("environment " + std::to_string(e));
        const levelgen::EnvironmentPaths paths = levelgen::environmentPaths(e);
        ef::Entity* root = find(world, paths.environment);
        ASSERT_NE(root, nullptr);
        EXPECT_FALSE(root->activeSelf()) << "only the chosen environment is shown";
        for (const std::string* path :
             {&paths.playerStart, &paths.playerEnd, &paths.cameraEnd, &paths.celebration}) {
            EXPECT_NE(find(world, *path), nullptr) << *path;
        }
        EXPECT_FALSE(find(world, paths.celebration)->activeSelf());

        const int round0 = find(world, paths.spawnGroup[0])->childCount();
        const int round1 = find(world, paths.spawnGroup[1])->childCount();
        if (levelgen::gentleStart(e)) {
            // A new player's first levels: a few enemies a wave, and none of the big ones.
            EXPECT_GE(round0, 2);
            EXPECT_LE(round0, 3);
            // Child indices start at 0, so a wave without big enemies may hold at most front()
            // children. With the first big slot at 25, the bound is 26: 25 children fill indices 0
            // to 24 and leave slot 25 absent.
            EXPECT_LT(round1, waves::kBigEnemySlots.front() + 1) << "children 25 and 27 are the big enemies";
            EXPECT_GT(round1, round0);
        } else {
            EXPECT_GE(round0, 9);
            EXPECT_LE(round0, 20);
            // 28 is the smallest count at which child 27, the second big enemy, exists.
            EXPECT_GE(round1, 28) << "children 25 and 27 are the big enemies";
        }
        waveSizes.push_back(round0 + round1);
        for (int g = 0; g < 2; ++g) {
            ef::Entity* coins = find(world, paths.coinGroup[g]);
            ASSERT_NE(coins, nullptr);
            EXPECT_GT(coins->childCount(), 0);
            for (int i = 0; i < coins->childCount(); ++i) EXPECT_FALSE(coins->child(i)->activeSelf());
        }

        const auto* next = find(world, paths.nextRound)->getComponent<ef::BoxCollider>();
        ASSERT_NE(next, nullptr);
        EXPECT_TRUE(next->isTrigger());
        const auto* finish = find(world, paths.finish)->getComponent<ef::BoxCollider>();
        ASSERT_NE(finish, nullptr);
        EXPECT_FALSE(finish->isTrigger()) << "the finish turns into a trigger when touched";
        // The trigger lies between the zones: after the start, before the finish.
        const float startZ = find(world, paths.playerStart)->transform().position().z;
        const float nextZ = find(world, paths.nextRound)->transform().position().z;
        const float finishZ = find(world, paths.finish)->transform().position().z;
        EXPECT_LT(startZ, nextZ);
        EXPECT_LT(nextZ, finishZ);

        // Trigger boxes under OutOfBounds count as walls and the others as solid, so each child
        // adds to exactly one of the two counters.
        int solid = 0;
        int walls = 0;
        ef::Entity* bounds = root->findChild("OutOfBounds");
        ASSERT_NE(bounds, nullptr);
        for (int i = 0; i < bounds->childCount(); ++i) {
            const auto* collider = bounds->child(i)->getComponent<ef::BoxCollider>();
            ASSERT_NE(collider, nullptr);
            (collider->isTrigger() ? walls : solid) += 1;
        }
        EXPECT_GE(solid, 1);
        EXPECT_GE(walls, 4);

        // Zones are 12–30 m across (the widest slab drawn for each zone).
        ef::Entity* arena = root->findChild("Arena");
        std::vector<ef::MeshFilter*> slabs;
        arena->getComponentsInChildren(slabs, true);
        float widest[2] = {0, 0};
        for (const ef::MeshFilter* slab : slabs) {
            const std::string& name = slab->entity().name();
            // The first letter of a slab's name is its zone and the rest its shape. Other names
            // are skipped, and so is an empty one, whose name[0] reads as a NUL. The same shape in
            // zones A and B enters footprints once.
            const char zone = name[0];
            if (zone != 'A' && zone != 'B') continue;
            ASSERT_NE(slab->sharedMesh(), nullptr) << name;
            const ef::Vec3 size = slab->sharedMesh()->bounds().size();
            float& w = widest[zone == 'A' ? 0 : 1];
            // Takes the longer horizontal side, from the mesh's own bounds without the entity's
            // scale. A zone with no slab keeps 0 and fails the lower bound below.
            w = std::max({w, size.x, size.z});
            footprints.insert(name.substr(1));
        }
        for (float w : widest) {
            // The bound works out at 11.52 m.
            EXPECT_GE(w, 12.0f * 0.96f);  // a round floor's squares are a little narrower than its width
            EXPECT_LE(w, 30.0f);
        }
    }
    EXPECT_GE(footprints.size(), 4u) << "square, round, cross and tiered floors all occur";
    // The gentle start rises level by level into the full waves of the fourth.
    ASSERT_GE(waveSizes.size(), 4u);
    // The first three levels may tie, but the step to the fourth must be a real increase.
    EXPECT_LE(waveSizes[0], waveSizes[1]);
    EXPECT_LE(waveSizes[1], waveSizes[2]);
    EXPECT_LT(waveSizes[2], waveSizes[3]);
}

// Whether (x, z) lies inside the convex polygon `corners` (either way round), with `slack` metres to spare.
bool insideConvex(const std::vector<ef::Vec2>& corners, ef::Vec2 p, float slack) {
    // The side of the first edge that decides. Later edges must agree with it, which is why
    // corners may run either way round; it stays 0 until some edge has been counted.
    float sign = 0.0f;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const ef::Vec2 a = corners[i], b = corners[(i + 1) % corners.size()];
        const ef::Vec2 edge = b - a;
        // Dividing by the edge's length turns the cross product into a distance in metres from the
        // edge's line, signed by side. For the edge (0,0) to (2,0) and p = (1,1) it is (2*1 - 0*1)
        // / 2 = 1. Neighbouring corners must differ, or the length is zero.
        const float cross = (edge.x * (p.y - a.y) - edge.y * (p.x - a.x)) / glm::length(edge);
        if (std::abs(cross) <= slack) continue;
        if (sign == 0.0f) sign = cross;
        if (cross * sign < 0.0f) return false;
    }
    return true;
}

// A floor drawn as overlapping slabs collides as convex pieces: every point is on the slabs exactly when it
// is on one piece (away from edges, where rounding to centimetres decides), and never on two.
TEST_F(LoadedScenes, MergedFloorsCollideAsExactlyTheirSlabs) {
    ASSERT_TRUE(world.loadSceneNow("1"));
    int merged = 0;
    for (int e = 0; e < levelgen::kEnvironmentCount; ++e) {
        ef::Entity* arena = find(world, levelgen::environmentPaths(e).environment + "/Arena");
        for (int i = 0; i < arena->childCount(); ++i) {
            const ef::Entity& floor = *arena->child(i);
            const auto* mesh = floor.getComponent<ef::MeshCollider>();
            // Only floors with a mesh collider are checked here; other children of the arena are
            // passed over.
            if (!mesh) continue;
            SCOPED_TRACE(floor.name() + " of environment " + std::to_string(e));
            ++merged;
            // The pieces' top corners (the first half of each run), in the floor's frame.
            std::vector<std::vector<ef::Vec2>> pieces;
            // Where the current piece's run starts in vertices(). Each entry of convexParts() is
            // the length of one run, so the runs lie end to end and `first` moves on by that
            // length.
            std::size_t first = 0;
            for (int count : mesh->convexParts()) {
                std::vector<ef::Vec2> top;
                // A run of 8 vertices, for example, gives 4 top corners; the second half is
                // skipped.
                for (std::size_t k = first; k < first + static_cast<std::size_t>(count) / 2; ++k) {
                    top.emplace_back(mesh->vertices()[k].x, mesh->vertices()[k].z);
                }
                pieces.push_back(top);
                first += static_cast<std::size_t>(count);
            }
            // The runs must use up the vertices exactly; otherwise the pieces read above would not
            // be the whole collider.
            ASSERT_EQ(first, mesh->vertices().size());
            ASSERT_GT(floor.childCount(), 1) << "drawn as several slabs";
            // A grid of 0.37 m steps over -16..16 m.
            for (int i = 0; i * 0.37f <= 32.0f; ++i) {
                // Each axis takes 87 values: 86 * 0.37 = 31.82 still fits in 32 and the next step
                // does not, so the grid runs from -16 to 15.82 m. The grid's `i` hides the floor
                // index of the outer loop.
                for (int j = 0; j * 0.37f <= 32.0f; ++j) {
                    const float x = -16.0f + i * 0.37f, z = -16.0f + j * 0.37f;
                    bool onSlab = false, nearSlabEdge = false;
                    for (int s = 0; s < floor.childCount(); ++s) {
                        const ef::Transform& slab = floor.child(s)->transform();
                        const ef::Vec3 half =
                            floor.child(s)->getComponent<ef::MeshFilter>()->sharedMesh()->bounds().extents;
                        // Brings the grid point into the slab's own frame: the slab's ground
                        // position is subtracted, with its height zeroed, and its turn is undone.
                        // Slabs are direct children of the floor, so their local positions share
                        // the frame of the pieces' corners.
                        const ef::Vec3 local = glm::inverse(slab.localRotation()) *
                                               (ef::Vec3(x, 0, z) - slab.localPosition() * ef::Vec3(1, 0, 1));
                        // Negative inside the slab, zero on its edge, positive outside. With half
                        // sizes 5 and 2, the point (3, 1) gives max(-2, -1) = -1, one metre inside
                        // the nearer edge. This takes the mesh as centred on the slab's origin.
                        const float outside =
                            std::max(std::abs(local.x) - half.x, std::abs(local.z) - half.z);
                        onSlab = onSlab || outside < 0.0f;
                        nearSlabEdge = nearSlabEdge || std::abs(outside) < 0.03f;
                    }
                    int inPieces = 0;
                    for (const auto& piece : pieces) inPieces += insideConvex(piece, {x, z}, -0.03f) ? 1 : 0;
                    // A point close to the edge of any slab is skipped, even when it lies well
                    // inside another one.
                    if (nearSlabEdge) continue;
                    // A count of 0 on a slab would be a hole in the collider, 2 would be
                    // overlapping pieces, and 1 off the slabs would be ground nobody sees.
                    EXPECT_EQ(inPieces, onSlab ? 1 : 0) << "at (" << x << ", " << z << ")";
                }
            }
        }
    }
    // Keeps the test from passing with nothing checked, should the arenas stop having mesh
    // colliders.
    EXPECT_GT(merged, 10) << "round and cross zones are common";
}

TEST_F(LoadedScenes, EachEnvironmentRunsWhenShown) {
    ASSERT_TRUE(world.loadSceneNow("1"));
    // Started after the load, so only what the environments log while they run is judged.
    ef::LogCapture log;
    for (int e = 0; e < levelgen::kEnvironmentCount; ++e) {
        ef::Entity* root = find(world, levelgen::environmentPaths(e).environment);
        // Shown one at a time and hidden again, so that two arenas never run together. Three
        // frames let the newly shown components update more than once.
        root->setActive(true);
        world.stepFrames(3);
        root->setActive(false);
    }
    // Only errors fail here; warnings from an arena run this way are let through, unlike in the
    // menu test.
    for (const ef::LogEntry& entry : log.entries())
        EXPECT_NE(entry.level, ef::LogLevel::Error) << entry.message;
}

// The menu's character idles on its pedestal: its animation raises no event that nothing in the menu takes.
TEST_F(LoadedScenes, TheMenuRunsWithoutWarnings) {
    ef::LogCapture log;
    // The capture is already running, so a warning raised during the load counts as well as one
    // from the 120 frames that follow.
    ASSERT_TRUE(world.loadSceneNow("0"));
    world.stepFrames(120);
    for (const ef::LogEntry& entry : log.entries())
        EXPECT_LT(entry.level, ef::LogLevel::Warning) << entry.message;
}

TEST_F(LoadedScenes, TheMenuHasItsPanelsAndButtons) {
    ASSERT_TRUE(world.loadSceneNow("0"));
    struct Bound {
        const char* path;
        const char* operation;
    };
    for (const Bound& b :
         {Bound{"/Canvas/Home/Play", "LoadNextLevel"}, Bound{"/Canvas/Home/UpgradeScale", "UpdateScale"},
          Bound{"/Canvas/Home/UpgradePower", "UpdatePower"},
          Bound{"/Canvas/Home/Offline", "CheckOffLineEarning"}, Bound{"/Canvas/Home/Skins", "SkinShotButton"},
          Bound{"/Canvas/SkinPanel/Back", "FromSkinToHome"}}) {
        ef::Entity* entity = find(world, b.path);
        ASSERT_NE(entity, nullptr) << b.path;
        const ef::Button* button = entity->getComponent<ef::Button>();
        ASSERT_NE(button, nullptr) << b.path;
        // The menu's call first; the back button then re-dresses the menu's character.
        ASSERT_GE(button->onPress.size(), 1u) << b.path;
        EXPECT_EQ(button->onPress.size(), std::string(b.path).ends_with("Back") ? 2u : 1u) << b.path;
        // A button stores its call as an operation name and a target object, so both are checked:
        // the right name on another object would fail on the next line.
        EXPECT_EQ(button->onPress[0].operation, b.operation) << b.path;
        EXPECT_EQ(button->onPress[0].target.get(), find(world, "/Menu")->getComponent<MainMenu>()) << b.path;
    }
    EXPECT_FALSE(find(world, "/Canvas/SkinPanel")->activeSelf());
    EXPECT_NE(find(world, "/Canvas/Home/UpgradeScale/Price"), nullptr);

    // The skin buttons: named by position, a picture as the first child, in the controller's array in
    // order, each passing itself to the click.
    ef::Entity* menu = find(world, "/Menu");
    ASSERT_NE(menu, nullptr);
    const MainMenu* controller = menu->getComponent<MainMenu>();
    ASSERT_NE(controller, nullptr);
    ASSERT_EQ(controller->Btn_ChracterSelectionButton.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE("skin " + std::to_string(i));
        // The position in the controller's array, the entity's name and the skin's number must all
        // agree, so a button moved in the array or renamed fails here.
        const ef::Button* button = controller->Btn_ChracterSelectionButton[static_cast<std::size_t>(i)].get();
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->entity().name(), std::to_string(i));
        ASSERT_GE(button->entity().childCount(), 1);
        const ef::Image* picture = button->entity().child(0)->getComponent<ef::Image>();
        ASSERT_NE(picture, nullptr);
        EXPECT_NE(picture->sprite, nullptr);
        ASSERT_EQ(button->onPress.size(), 2u) << "the click, then the character re-dressed";
        EXPECT_EQ(button->onPress[1].operation, "ShowSelected");
        EXPECT_EQ(button->onPress[0].operation, "CharcterSelectionButtonClick");
        // The argument can hold several types; get_if gives null when it holds something other
        // than an object reference, which the ASSERT below turns into a failure.
        const auto* argument = std::get_if<ef::Ref<ef::Object>>(&button->onPress[0].argument);
        ASSERT_NE(argument, nullptr);
        EXPECT_EQ(argument->get(), static_cast<const ef::Object*>(button));
    }
    ASSERT_EQ(controller->Panels.size(), 2u);
    EXPECT_EQ(controller->Panels[0].get(), find(world, "/Canvas/Home"));

    // The offline clock stands alone at the top level.
    ef::Entity* clock = find(world, "/OffLineEarning");
    ASSERT_NE(clock, nullptr);
    EXPECT_NE(clock->getComponent<OffLineEarning>(), nullptr);
    EXPECT_EQ(clock->childCount(), 0);
}

// The top face of a drawn slab (a box mesh), as a polygon on the ground plane (x, z) at height `top`.
struct TopFace {
    std::string name;
    float top = 0.0f;
    std::vector<ef::Vec2> corners;  // in order round the face
};

// The box's centre is scaled, then turned, then moved, so a mesh not centred on its origin still
// lands in the right place. The height is exact only for slabs turned about the vertical axis. An
// unturned slab centred at (0, -0.25, 5) with half sizes (3, 0.25, 2) gives top 0 and corners
// (-3,3), (3,3), (3,7), (-3,7).
TopFace topFace(const ef::MeshFilter& slab) {
    const ef::Transform& t = slab.entity().transform();
    const ef::Bounds& local = slab.sharedMesh()->bounds();
    const ef::Vec3 half = local.extents * t.lossyScale();
    const ef::Vec3 centre = t.position() + t.rotation() * (local.center * t.lossyScale());
    TopFace face{slab.entity().name(), centre.y + half.y, {}};
    // The signs go round the rectangle rather than across it; signedArea and overlapArea need
    // neighbouring entries to be neighbouring corners.
    for (const ef::Vec2 sign : {ef::Vec2(-1, -1), ef::Vec2(1, -1), ef::Vec2(1, 1), ef::Vec2(-1, 1)}) {
        const ef::Vec3 corner = centre + t.rotation() * ef::Vec3(sign.x * half.x, 0.0f, sign.y * half.z);
        face.corners.emplace_back(corner.x, corner.z);
    }
    return face;
}

// The shoelace formula: positive when the corners run counterclockwise, negative when clockwise.
// The square (0,0), (2,0), (2,2), (0,2) sums to 0 + 4 + 4 + 0 = 8, so its area is 4.
float signedArea(const std::vector<ef::Vec2>& polygon) {
    float twice = 0.0f;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const ef::Vec2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice / 2;
}

// Area of the overlap of two convex polygons (square metres): `subject` clipped by each edge of `clip`.
float overlapArea(std::vector<ef::Vec2> subject, std::vector<ef::Vec2> clip) {
    // The inside test below keeps the left of each edge, which is the interior only of a
    // counterclockwise polygon, so a clockwise `clip` is turned round first. The subject's
    // direction does not matter, as the result is made absolute.
    if (signedArea(clip) < 0) std::reverse(clip.begin(), clip.end());
    for (std::size_t i = 0; i < clip.size() && !subject.empty(); ++i) {
        const ef::Vec2 a = clip[i], b = clip[(i + 1) % clip.size()];
        // A point exactly on the edge's line counts as inside. Polygons that only touch therefore
        // leave a flat remnant of area 0 instead of an error.
        const auto inside = [&](ef::Vec2 p) {
            return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x) >= 0;
        };
        std::vector<ef::Vec2> kept;
        for (std::size_t j = 0; j < subject.size(); ++j) {
            const ef::Vec2 p = subject[j], q = subject[(j + 1) % subject.size()];
            if (inside(p)) kept.push_back(p);
            // An intersection is added only when the two ends lie on different sides, so the lines
            // are not parallel and the divisor is not zero. For the clip edge (1,1) to (3,1) and
            // the subject's edge (2,0) to (2,2), t = 2*1 / (2*2) = 0.5, which gives the point
            // (2,1).
            if (inside(p) != inside(q)) {
                const ef::Vec2 edge = b - a, d = q - p;
                const float t = (edge.x * (a.y - p.y) - edge.y * (a.x - p.x)) / (edge.x * d.y - edge.y * d.x);
                kept.push_back(p + d * t);
            }
        }
        // The next edge clips what this one left, so after the last edge only the part inside all
        // of them remains.
        subject = std::move(kept);
    }
    return subject.size() < 3 ? 0.0f : std::abs(signedArea(subject));
}

TEST(TopFaceOverlap, MeasuresTheSharedAreaOfTurnedRectangles) {
    const std::vector<ef::Vec2> square = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
    EXPECT_NEAR(overlapArea(square, {{1, 1}, {3, 1}, {3, 3}, {1, 3}}), 1.0f, 1e-5f);
    EXPECT_NEAR(overlapArea(square, {{2, 0}, {4, 0}, {4, 2}, {2, 2}}), 0.0f, 1e-5f) << "edge to edge";
    // The square's corners lie exactly on the diamond's edges, so nothing is cut off and its whole
    // area of 4 remains, though the diamond's own area is 8.
    EXPECT_NEAR(overlapArea(square, {{1, -1}, {3, 1}, {1, 3}, {-1, 1}}), 4.0f, 1e-4f) << "a diamond round it";
}

// The tallest a coin of `coins` looks from `camera`, as a share of the picture's height (those behind the
// camera or beside the picture left out).
float tallestCoinSeenFrom(const ef::Camera& camera, ef::Entity& coins) {
    float tallest = 0.0f;
    for (int i = 0; i < coins.childCount(); ++i) {
        std::vector<ef::Renderer*> parts;
        coins.child(i)->getComponentsInChildren(parts, true);
        // Starting values that any real corner replaces. They span all parts of one coin, so a
        // coin built from several renderers is measured as a whole.
        float low = 1e9f, high = -1e9f;
        bool inView = false;
        for (const ef::Renderer* part : parts) {
            const ef::Bounds b = part->worldBounds();
            for (int corner = 0; corner < 8; ++corner) {
                // The three bits of `corner` choose the minimum or maximum on x, y and z: corner
                // 5, binary 101, takes the largest x, smallest y and largest z.
                const ef::Vec3 p(corner & 1 ? b.max().x : b.min().x, corner & 2 ? b.max().y : b.min().y,
                                 corner & 4 ? b.max().z : b.min().z);
                const ef::Vec3 v = camera.worldToViewportPoint(p);
                if (v.z <= 0.0f) continue;
                // One corner inside the picture is enough to count the coin, and its height then
                // includes corners above or below the picture. A coin wholly behind the camera
                // never gets here, so its starting values are not used.
                inView = inView || (v.x > 0.0f && v.x < 1.0f && v.y > 0.0f && v.y < 1.0f);
                low = std::min(low, v.y);
                high = std::max(high, v.y);
            }
        }
        if (inView) tallest = std::max(tallest, high - low);
    }
    return tallest;
}

TEST_F(LoadedScenes, NoTwoWalkableTopsOverlapInOnePlaneAndCoinsKeepOffThePoses) {
    ASSERT_TRUE(world.loadSceneNow("1"));
    world.input().next().screenSize = {540.0f, 960.0f};
    // One camera serves all environments; the loop moves it to each one's cameraEnd pose before
    // measuring.
    ef::Entity& finishView = world.createEntity("FinishView");
    const ef::Camera& finishCamera = finishView.addComponent<ef::Camera>();
    for (int e = 0; e < levelgen::kEnvironmentCount; ++e) {
        SCOPED_TRACE("environment " + std::to_string(e));
        const levelgen::EnvironmentPaths paths = levelgen::environmentPaths(e);
        ef::Entity* root = find(world, paths.environment);
        // Every drawn slab of the arena whose top a body can stand on near the floor's height.
        std::vector<ef::MeshFilter*> slabs;
        root->findChild("Arena")->getComponentsInChildren(slabs, true);
        std::vector<TopFace> walkable;
        for (const ef::MeshFilter* slab : slabs) {
            if (!slab->sharedMesh()) continue;
            const TopFace face = topFace(*slab);
            if (std::abs(face.top) <= 0.5f) walkable.push_back(face);
        }
        // Guards the pair check below, which would pass without comparing anything if the height
        // filter dropped every slab.
        EXPECT_GE(walkable.size(), 3u);
        for (std::size_t i = 0; i < walkable.size(); ++i) {
            for (std::size_t j = i + 1; j < walkable.size(); ++j) {
                // Tops more than a millimetre apart are not in one plane, so they may overlap, as
                // the steps of a tiered floor do.
                if (std::abs(walkable[i].top - walkable[j].top) > 1e-3f) continue;
                // Slabs laid edge to edge can share a sliver through rounding; less than 0.001
                // square metres, or 10 square centimetres, is accepted.
                EXPECT_LT(overlapArea(walkable[i].corners, walkable[j].corners), 1e-3f)
                    << walkable[i].name << " and " << walkable[j].name << " share a plane at "
                    << walkable[i].top;
            }
        }

        const ef::Vec3 poses[] = {find(world, paths.playerStart)->transform().position(),
                                  find(world, paths.playerEnd)->transform().position()};
        for (const std::string* group : {&paths.coinGroup[0], &paths.coinGroup[1]}) {
            ef::Entity* coins = find(world, *group);
            for (int i = 0; i < coins->childCount(); ++i) {
                const ef::Vec3 coin = coins->child(i)->transform().position();
                for (const ef::Vec3& pose : poses) {
                    // Measured on the ground plane, so a coin floating above a pose is still too
                    // close.
                    EXPECT_GE(glm::length(ef::Vec2(coin.x - pose.x, coin.z - pose.z)), 1.5f)
                        << *group << "/" << coins->child(i)->name() << " stands on a pose";
                }
            }
            // Seen by the finish camera, where the level's last picture is framed, a coin stays small.
            const ef::Transform& end = find(world, paths.cameraEnd)->transform();
            finishView.transform().setPosition(end.position());
            finishView.transform().setRotation(end.rotation());
            EXPECT_LT(tallestCoinSeenFrom(finishCamera, *coins), 0.1f) << *group << " from the finish camera";
        }
    }
}

TEST_F(LoadedScenes, EveryKindOfTrapComesInAtLeastFiveArenasAwayFromTheWayThrough) {
    ASSERT_TRUE(world.loadSceneNow("1"));
    std::map<std::string, std::set<int>> arenas;  // kind -> environments carrying it
    for (int e = 0; e < levelgen::kEnvironmentCount; ++e) {
        SCOPED_TRACE("environment " + std::to_string(e));
        ef::Entity* root = find(world, levelgen::environmentPaths(e).environment);
        ef::Entity* traps = root->findChild("Traps");
        if (!traps) continue;
        const float startZ = root->findChild("PlayerStart")->transform().position().z;
        const float finishZ = root->findChild("Finish")->transform().position().z;
        for (int i = 0; i < traps->childCount(); ++i) {
            ef::Entity& trap = *traps->child(i);
            std::vector<Traps*> strikers;
            trap.getComponentsInChildren(strikers, true);
            for (const Traps* striker : strikers) {
                // Indexed by the numeric value of `tp`, so the labels must stand in the order of
                // the enum, and a new trap type needs its label here.
                const char* kinds[] = {"gloves", "rock", "plate"};
                // A set of environments, so several traps of one kind in the same arena count once
                // towards the five.
                arenas[kinds[static_cast<int>(striker->tp)]].insert(e);
                ASSERT_NE(striker->_anim.get(), nullptr) << trap.name();
                if (striker->tp == Traps::trapType::Rock) {
                    EXPECT_TRUE(striker->_anim->playOnEnable) << "the rock rolls on its own";
                } else {
                    const GlovesAnimationPlay* pad = trap.getComponentInChildren<GlovesAnimationPlay>(true);
                    ASSERT_NE(pad, nullptr) << trap.name();
                    EXPECT_NE(std::find(pad->Im.begin(), pad->Im.end(), striker->_anim), pad->Im.end())
                        << "the pad starts the trap's clip";
                }
            }
            // The ball is recognised by its component rather than by a trap type, so it is counted
            // apart from the strikers above.
            if (const BallThrow* ball = trap.getComponentInChildren<BallThrow>(true)) {
                arenas["ball"].insert(e);
                ASSERT_NE(ball->_rbody.get(), nullptr);
                EXPECT_TRUE(ball->_rbody->isKinematic()) << "held until released";
            }
            // Clear of the start, the finish and the connector's ends, which every way through the arena
            // uses.
            const ef::Vec3 at = trap.transform().position();
            // The distance is taken from x = 0 at the start's z, so the way through is assumed to
            // run along the middle. A trap 3 m to the side and 3 m further on is about 4.24 m away
            // and passes.
            EXPECT_GE(std::hypot(at.x, at.z - startZ), 4.0f) << trap.name();
            EXPECT_GE(std::hypot(at.x, at.z - finishZ), 4.0f) << trap.name();
        }
    }
    // Looking up a kind that was never found creates an empty set, so a missing kind fails with
    // size 0.
    for (const char* kind : {"gloves", "plate", "rock", "ball"}) EXPECT_GE(arenas[kind].size(), 5u) << kind;
}

TEST_F(LoadedScenes, TheLevelsStickCameraAndSdksAreWiredAndTheMenuStartsTheSdksToo) {
    ASSERT_TRUE(world.loadSceneNow("1"));
    const ef::Joystick* stick = find(world, "/Canvas/InPlay/Joystick")->getComponent<ef::Joystick>();
    ASSERT_EQ(stick->onPress.size(), 1u);
    ASSERT_EQ(stick->onRelease.size(), 1u);
    EXPECT_EQ(stick->onPress[0].operation, "PointerDown");
    EXPECT_EQ(stick->onRelease[0].operation, "Pointerup");
    EXPECT_EQ(stick->onPress[0].target.get(), find(world, "/Player")->getComponent<Player>());
    const auto* tracker = find(world, "/Main Camera")->getComponent<OffscreenMarkersCameraScript>();
    ASSERT_NE(tracker, nullptr) << "placed on the camera, not left to the first marker";
    EXPECT_EQ(tracker->_camera.get(), find(world, "/Main Camera")->getComponent<ef::Camera>());
    for (const char* scene : {"1", "0"}) {
        // A new world for each scene: the root checked here survives loads, so in a shared world
        // the one from the first scene could stand in for the second's. The fixture's registry is
        // reused, so only the state hooks are registered again.
        ef::World fresh;
        edgefall::registerAllStateHooks(fresh.module<ef::AnimationSystem>().stateHooks());
        ef::registerSceneFiles(fresh, std::make_shared<ef::SceneLibrary>(registry, kData));
        ASSERT_TRUE(fresh.loadSceneNow(scene));
        const ef::Entity& first = *fresh.roots().front();
        EXPECT_NE(first.getComponent<Vessaro_Plugin>(), nullptr)
            << "scene " << scene << ": the SDKs start first";
        EXPECT_NE(first.getComponent<Corvane_Game_Analytics>(), nullptr) << "scene " << scene;
        EXPECT_TRUE(first.survivesLoads()) << "scene " << scene;
    }
}

}  // namespace

namespace {

// The menu's character wears the saved choice, and a press on a skin button dresses it in that skin; a
// press on a locked skin leaves it in the saved one (what leaving the panel stores).
TEST_F(LoadedScenes, MenuCharacterWearsTheSkinChosenOnTheMenu) {
    ef::PrefStore& prefs = world.module<ef::PrefStore>();
    // The choice is stored before the scene loads, so the first check sees a character that read
    // it from the store.
    prefs.setInt("MaterialNumber", 3);
    prefs.setInt("SelectedNumber", 2);
    ASSERT_TRUE(world.loadSceneNow("0"));
    world.step(1.0f / 60.0f);
    ef::Entity* root = find(world, "/Character");
    ASSERT_NE(root, nullptr);
    const MenuCharacter* character = root->getComponent<MenuCharacter>();
    ASSERT_NE(character, nullptr);
    // Compares all nine props, not only the worn pair, so props left on from the previous skin
    // fail. wears(2, 4) expects props 4 and 5 on and the other seven off.
    const auto wears = [&](int skin, int firstProp) {  // skins 1 and 2 wear a pair of props
        SCOPED_TRACE("skin " + std::to_string(skin));
        EXPECT_EQ(character->shownSkin(), skin);
        EXPECT_EQ(character->Playerskin->sharedMaterial(), character->_mats[static_cast<std::size_t>(skin)]);
        for (int i = 0; i < 9; ++i) {
            EXPECT_EQ(character->Props[static_cast<std::size_t>(i)]->activeSelf(),
                      i == firstProp || i == firstProp + 1)
                << "prop " << i;
        }
    };
    wears(2, 4);
    // The skin panel starts hidden, so it is opened from Home before a button inside it is
    // pressed.
    ASSERT_TRUE(find(world, "/Canvas/Home/Skins")->getComponent<ef::Button>()->press());
    ASSERT_TRUE(find(world, "/Canvas/SkinPanel/Skins/1")->getComponent<ef::Button>()->press());
    wears(1, 2);
    ASSERT_TRUE(find(world, "/Canvas/SkinPanel/Skins/7")->getComponent<ef::Button>()->press());
    // The character returns to skin 2, the stored choice, and not to skin 1, which it wore just
    // before this press.
    wears(2, 4);
}

}  // namespace
