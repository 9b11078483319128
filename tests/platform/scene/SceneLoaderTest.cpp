// Scene files: values of every field type, references, bindings, saving and loading back, hooks after
// the whole scene exists.

#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/scene/SceneLibrary.h"
#include "tests/platform/scene/SceneTestTypes.h"

using namespace scenetest;

namespace {

// Fixture shared by the tests below. Member order matters: the library is built from the registry
// and the folder's path, so both are declared before it. The world comes last and so is destroyed
// first, while the registry its component types came from still exists.
struct SceneLoaderTest : ::testing::Test {
    SceneLoaderTest() : registry(testRegistry()), library(registry, folder.path()) {}

    // Loads into the fixture's world without clearing it, so a second call adds its roots after
    // those of the first. The entity returned is the world's first root, which after a second load
    // is still the one from the first text. The text must therefore hold at least one entity. The
    // check is an EXPECT because gtest's ASSERT macros return without a value and cannot be used
    // in a function that returns a reference.
    ef::Entity& load(const std::string& text) {
        const ef::Result<> loaded = library.loadSceneText(world, text, "test.scene.json");
        EXPECT_TRUE(loaded.ok()) << (loaded.ok() ? "" : loaded.error().line());
        return *world.roots().front();
    }

    TempDataFolder folder;
    ef::ComponentRegistry registry;
    ef::SceneLibrary library;
    ef::World world;
};

// Each value differs from the member's default in Values, so a field the loader skipped shows up
// as a failed check. Several entries use a short form: one number for a scale on all three axes,
// three numbers for a colour, a layer by name or by number, and masks as a list, a word or a plain
// number.
constexpr const char* kValues = R"({"entities": [
  {"name": "Crate", "tag": "Box", "layer": "Enemy", "active": false,
   "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": 2},
   "components": [{"type": "Values", "enabled": false, "fields": {
     "count": 7, "speed": 2.5, "flag": true, "label": "hello", "offset": [1, -1], "point": [4, 5, 6],
     "colour": [1, 0.5, 0], "turn": [10, 20, 30], "mode": "Flee",
     "counts": [1, 2, 3], "speeds": [0.5], "labels": ["a", "b"], "points": [[1, 2, 3], [4, 5, 6]],
     "mask": ["Enemy", "Ground", 3], "masks": ["Everything", 4294967295, [], 512]}}],
   "children": [{"name": "Lid", "layer": 3}]}
]})";

// Reads kValues back through the entity and its Values component. The Crate gives its layer by
// name and the Lid by number, so both ways of writing a layer are covered.
TEST_F(SceneLoaderTest, EveryPlainFieldTypeAndTheEntityHeaderAreRead) {
    ef::Entity& crate = load(kValues);
    EXPECT_EQ(crate.name(), "Crate");
    EXPECT_EQ(crate.tag(), "Box");
    // The file says "Enemy", which is layer 9; the masks further down rely on the same number.
    EXPECT_EQ(crate.layer(), 9);
    EXPECT_FALSE(crate.activeSelf());
    EXPECT_EQ(crate.transform().localPosition(), ef::Vec3(1, 2, 3));
    EXPECT_NEAR(crate.transform().forward().x, 1.0f, 1e-5f);  // yaw 90 turns forward to +x
    EXPECT_EQ(crate.transform().localScale(), ef::Vec3(2.0f));
    ASSERT_EQ(crate.childCount(), 1);
    EXPECT_EQ(crate.child(0)->layer(), 3);

    const auto* v = crate.getComponent<Values>();
    ASSERT_NE(v, nullptr);
    EXPECT_FALSE(v->enabled());
    EXPECT_EQ(v->count, 7);
    EXPECT_FLOAT_EQ(v->speed, 2.5f);
    EXPECT_TRUE(v->flag);
    EXPECT_EQ(v->label, "hello");
    EXPECT_EQ(v->offset, ef::Vec2(1, -1));
    EXPECT_EQ(v->point, ef::Vec3(4, 5, 6));
    EXPECT_EQ(v->colour, ef::Vec4(1, 0.5f, 0, 1));  // alpha defaults to 1
    // The turn is stored as a quaternion, so it is turned back into angles and compared with a
    // tolerance; the round trip through floats need not return exactly 10, 20 and 30.
    const ef::Vec3 euler = ef::eulerFromRotation(v->turn);
    EXPECT_NEAR(euler.x, 10, 1e-3);
    EXPECT_NEAR(euler.y, 20, 1e-3);
    EXPECT_NEAR(euler.z, 30, 1e-3);
    EXPECT_EQ(v->mode, Mode::Flee);
    EXPECT_EQ(v->counts, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(v->speeds, (std::vector<float>{0.5f}));
    EXPECT_EQ(v->labels, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(v->points, (std::vector<ef::Vec3>{{1, 2, 3}, {4, 5, 6}}));
    // The list mixes names and a number: Enemy is 9, Ground is 10 and 3 stands for itself, so the
    // mask is 512 + 1024 + 8 = 1544.
    EXPECT_EQ(v->mask, ef::layerBit(9) | ef::layerBit(10) | ef::layerBit(3));
    // Four spellings in one array: the word "Everything", the number 4294967295 with all 32 bits
    // set, an empty list that selects no layer, and 512, which is bit 9 alone. A bare number is
    // the mask itself, while a number inside a list is a layer index.
    EXPECT_EQ(v->masks, (std::vector<ef::LayerMask>{ef::kAllLayers, ef::kAllLayers, 0, ef::layerBit(9)}));
}

// The Hub stands before the Spokes, so each path from it to them points forward to an entity
// further down the text. Paths are followed from the top of the scene with or without a leading
// slash: "Spokes" written on the Hub finds the root of that name, not a child of the Hub. "#1"
// counts children from zero, which is the one way here to reach the second of two children both
// called Spoke.
constexpr const char* kLinked = R"({"entities": [
  {"name": "Hub", "components": [{"type": "Links", "fields": {
     "entity": "/Spokes/#1", "entities": ["Spokes", "/Spokes/Spoke", "Spokes/#1"],
     "target": "/Spokes/Spoke", "targets": ["/Spokes/#1", "/Spokes/Spoke"],
     "onPress": {"target": "/Spokes/Spoke", "component": "Target", "operation": "Add", "argument": 3},
     "onEvents": [
       {"target": "/Spokes/Spoke", "component": "Target", "operation": "Poke"},
       {"target": "/Spokes/Spoke", "component": "Target", "operation": "Scale", "argument": 1.5},
       {"target": "/Spokes/Spoke", "component": "Target", "operation": "Say", "argument": "hi"},
       {"target": "/Spokes/Spoke", "component": "Target", "operation": "Toggle", "argument": true},
       {"target": "/Spokes/Spoke", "component": "Target", "operation": "Take", "argument": {"entity": "/Hub"}}]}}]},
  {"name": "Spokes", "children": [
     {"name": "Spoke", "components": [{"type": "Target"}]},
     {"name": "Spoke", "components": [{"type": "Target"}]}]}
]})";

// Checks single and array references to entities and to components. A loader that resolved each
// reference while building its entity would fail here, because the Spokes do not exist yet when
// the Hub is reached.
TEST_F(SceneLoaderTest, ReferencesResolveByPathAnywhereInTheSceneBeforeAnyHookRuns) {
    ef::Entity& hub = load(kLinked);
    ef::Entity& spokes = *world.roots()[1];
    const auto* links = hub.getComponent<Links>();
    ASSERT_NE(links, nullptr);
    // A later entity, the second of two of the same name, reached by "#1".
    EXPECT_EQ(links->entity.get(), spokes.child(1));
    // onCreate copies the name of the referenced entity, so "Spoke" rather than "nothing" proves
    // that the reference was already set when the hook ran.
    EXPECT_EQ(links->seenOnCreate, "Spoke");
    ASSERT_EQ(links->entities.size(), 3u);
    EXPECT_EQ(links->entities[0].get(), &spokes);
    EXPECT_EQ(links->entities[1].get(), spokes.child(0));  // a name picks the first child of that name
    EXPECT_EQ(links->entities[2].get(), spokes.child(1));
    EXPECT_EQ(links->target.get(), spokes.child(0)->getComponent<Target>());
    ASSERT_EQ(links->targets.size(), 2u);
    EXPECT_EQ(links->targets[0].get(), spokes.child(1)->getComponent<Target>());
}

// Covers one operation for each kind of argument: none, integer, float, string, bool and entity.
// callBindings returns how many bindings it called, so the counts are 1 for onPress and 5 for
// onEvents.
TEST_F(SceneLoaderTest, BindingsCallTheirOperationWithTheirArgument) {
    ef::Entity& hub = load(kLinked);
    const auto* links = hub.getComponent<Links>();
    const auto* spoke = world.roots()[1]->child(0)->getComponent<Target>();
    EXPECT_EQ(ef::callBindings({links->onPress}, hub, "press"), 1);
    EXPECT_EQ(ef::callBindings(links->onEvents, hub, "event"), 5);
    // All six bindings name "/Spokes/Spoke", which picks the first child, so one Target records
    // them all in call order: onPress first, then onEvents as listed. std::to_string prints a
    // float with six decimals, hence "1.500000". "Take Hub" shows that the path in an entity
    // argument was resolved to the entity itself.
    EXPECT_EQ(spoke->calls, (std::vector<std::string>{"Add 3", "Poke", "Scale 1.500000", "Say hi",
                                                      "Toggle on", "Take Hub"}));
}

// Both texts go into one world, whose roots are then Crate, Hub and Spokes in that order; the
// indices 0, 1 and 2 used below depend on it.
TEST_F(SceneLoaderTest, SavedSceneLoadsBackToTheSameText) {
    load(kValues);
    load(kLinked);
    const ef::Result<std::string> saved = library.saveScene(world);
    ASSERT_TRUE(saved.ok()) << saved.error().line();

    // A second, empty world makes sure that what is saved next comes from the saved text alone and
    // not from entities left by the first loads.
    ef::World again;
    const ef::Result<> reloaded = library.loadSceneText(again, saved.value(), "saved.scene.json");
    ASSERT_TRUE(reloaded.ok()) << reloaded.error().line();
    const ef::Result<std::string> resaved = library.saveScene(again);
    ASSERT_TRUE(resaved.ok());
    // The second save is compared with the first and not with kValues or kLinked, because those
    // use short forms and a layout of their own that the saver need not reproduce.
    EXPECT_EQ(resaved.value(), saved.value());
    // Spot checks that the text carries the values, not only that it is stable.
    const auto* v = again.roots()[0]->getComponent<Values>();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->mode, Mode::Flee);
    EXPECT_EQ(v->points.size(), 2u);
    EXPECT_EQ(v->mask, ef::layerBit(9) | ef::layerBit(10) | ef::layerBit(3));
    EXPECT_FALSE(again.roots()[0]->activeSelf());
    const auto* links = again.roots()[1]->getComponent<Links>();
    // The two Spokes share a name, so a saver that wrote the path by name alone would come back
    // with child 0. Reaching child 1 shows that the saved path tells them apart.
    EXPECT_EQ(links->entity.get(), again.roots()[2]->child(1));
}

// A component type that scene files cannot name.
class Unlisted : public ef::ComponentOf<Unlisted> {
public:
    // The type has a name, which the error message needs, but testRegistry never adds it, and that
    // is what the saver must notice.
    static void describe(ef::TypeBuilder<Unlisted>& t) { t.name("Unlisted"); }
};

// Code can attach a component that the registry does not know, while a file could never load it
// again. The saver must therefore fail and name the type and the entity's path, not leave the
// component out in silence.
TEST_F(SceneLoaderTest, SavingRefusesAComponentTypeThatFilesCannotName) {
    world.createEntity("A").addComponent<Unlisted>();
    const ef::Result<std::string> saved = library.saveScene(world);
    ASSERT_FALSE(saved.ok());
    EXPECT_NE(saved.error().message.find("'Unlisted' on '/A' is not registered"), std::string::npos)
        << saved.error().line();
}

// Two scenes that both name a kept entity; each load also builds a hub that refers to it.
constexpr const char* kKeptA = R"({"entities": [
  {"name": "Services", "keepAcrossLoads": true, "components": [{"type": "Values", "fields": {"count": 1}}]},
  {"name": "Hub", "components": [{"type": "Links", "fields": {"entity": "/Services"}}]}
]})";
// Differs from kKeptA in two ways that the test uses. Its count is 2 instead of 1, which tells
// which load set the kept entity's fields, and its Hub comes before Services, so the reference
// must reach the kept entity whichever of the two is listed first.
constexpr const char* kKeptB = R"({"entities": [
  {"name": "Hub", "components": [{"type": "Links", "fields": {"entity": "/Services"}}]},
  {"name": "Services", "keepAcrossLoads": true, "components": [{"type": "Values", "fields": {"count": 2}}]}
]})";

// Scene b is loaded first, so Services is built with count 2. Scene a, which says 1, then runs
// against the existing entity, and the checks look for the same addresses, the old value and a
// fresh Hub that points to it.
TEST_F(SceneLoaderTest, AKeptEntityIsBuiltByTheFirstLoadOnlyAndLaterLoadsReachIt) {
    for (const auto& [name, text] : {std::pair{"a", kKeptA}, std::pair{"b", kKeptB}}) {
        // The captures are written as "text = text" because a structured binding cannot be
        // captured by its plain name before C++20. The name becomes a std::string so that
        // ".scene.json" can be added to it, which two character pointers would not allow.
        world.scenes().add(name, [this, text = text, name = std::string(name)](ef::World& w) {
            return library.loadSceneText(w, text, name + ".scene.json").ok();
        });
    }
    ASSERT_TRUE(world.loadSceneNow("b"));
    ef::Entity* kept = world.findByName("Services");
    ASSERT_NE(kept, nullptr);
    // The entity's and the component's addresses are kept across the loads below, so the later
    // comparisons can tell a surviving object from a rebuilt one with equal contents.
    const Values* values = kept->getComponent<Values>();
    // With b already loaded, this order runs the change from b to a, from a to b, and from b to a
    // once more, so each scene is also loaded after the kept entity has lived through the other.
    for (const char* next : {"a", "b", "a"}) {
        SCOPED_TRACE(next);
        ASSERT_TRUE(world.loadSceneNow(next));
        // findByName returns a single entity and would hide a duplicate, so the roots are counted
        // as well.
        int copies = 0;
        for (const auto& root : world.roots()) copies += root->name() == "Services" ? 1 : 0;
        EXPECT_EQ(copies, 1);
        EXPECT_EQ(world.findByName("Services"), kept);
        EXPECT_EQ(kept->getComponent<Values>(), values);
        EXPECT_EQ(values->count, 2) << "a later load sets no field of the kept entity";
        const Links* links = world.findByName("Hub")->getComponent<Links>();
        EXPECT_EQ(links->entity.get(), kept);
        // The Hub's hook must already see the kept entity, so a reference to it is set before
        // onCreate just like one to an entity from the same text.
        EXPECT_EQ(links->seenOnCreate, "Services");
    }
}

// Each class of bad file, with the place and the words of its one-line message.
struct BadScene {
    // Printed with each failed check, since the rows share one loop and a bare failure would not
    // say which row it came from.
    const char* what;
    const char* text;
    // Compared as a whole. Text that does not parse as JSON is placed by line and column, counted
    // from 1; otherwise it is the path of keys and array indices down to the bad value, empty for
    // the top of the file.
    const char* place;
    // Only a part of the message, searched for inside it, so the rest of the wording can change
    // without touching the table.
    const char* message;
};

// In the syntax row the second line is two spaces and then {"name": }, so the closing brace where
// a value should stand is column 12. Range rows sit just past the edge where they can: layer 32
// and mask 4294967296 are each one too many. Enum number 2 lies in the gap between Chase = 1 and
// Flee = 4. In rows with two components the Target comes first, so the Links place starts at
// components/1.
const BadScene kBadScenes[] = {
    {"syntax", "{\"entities\": [\n  {\"name\": }\n]}", "line 2, column 12", "not valid JSON"},
    {"number too large for a double",
     "{\"entities\": [\n {\"name\": \"a\", \"transform\": {\"scale\": -1e999}}]}", "line 2, column 39",
     "not valid JSON: number overflow parsing '-1e999'"},
    {"not an object", "[]", "", "expected a scene object"},
    {"no entities", "{}", "", "a scene needs \"entities\""},
    {"unknown top key", R"({"entities": [], "extra": 1})", "/extra", "unknown key 'extra'"},
    {"entity not object", R"({"entities": [3]})", "/entities/0", "expected an entity object, got an integer"},
    {"entity without name", R"({"entities": [{"tag": "x"}]})", "/entities/0", "needs a \"name\""},
    {"unknown entity key", R"({"entities": [{"name": "a", "colour": 1}]})", "/entities/0/colour",
     "unknown key 'colour'"},
    {"name not string", R"({"entities": [{"name": 4}]})", "/entities/0/name",
     "expected a string, got an integer"},
    {"control characters in a key", R"({"entities": [{"name": "a", "col\nour\u001b[2J": 1}]})",
     "/entities/0/col\nour\x1b[2J", "unknown key 'col\nour\x1b[2J'"},
    {"unknown layer", R"({"entities": [{"name": "a", "layer": "Sky"}]})", "/entities/0/layer",
     "unknown layer name 'Sky'"},
    {"layer out of range", R"({"entities": [{"name": "a", "layer": 40}]})", "/entities/0/layer",
     "from 0 to 31"},
    {"short position", R"({"entities": [{"name": "a", "transform": {"position": [1, 2]}}]})",
     "/entities/0/transform/position", "expected an array of 3 numbers, got an array of 2"},
    {"unknown type", R"({"entities": [{"name": "a", "components": [{"type": "Rocket"}]}]})",
     "/entities/0/components/0/type", "unknown component type 'Rocket'"},
    {"unknown field",
     R"({"entities": [{"name": "a", "components": [{"type": "Values", "fields": {"mass": 1}}]}]})",
     "/entities/0/components/0/fields/mass", "Values has no field 'mass'"},
    {"string for float",
     R"({"entities": [{"name": "a", "components": [{"type": "Values", "fields": {"speed": "fast"}}]}]})",
     "/entities/0/components/0/fields/speed", "expected a number, got a string"},
    {"fraction for int",
     R"({"entities": [{"name": "a", "components": [{"type": "Values", "fields": {"count": 1.5}}]}]})",
     "/entities/0/components/0/fields/count", "expected an integer, got a number with a fraction"},
    {"int too big",
     R"({"entities": [{"name": "a", "components": [{"type": "Values", "fields": {"count": 3000000000}}]}]})",
     "/entities/0/components/0/fields/count", "fits 32 bits"},
    {"bad array item",
     R"({"entities": [{"name": "a", "components": [{"type": "Values", "fields": {"counts": [1, "2"]}}]}]})",
     "/entities/0/components/0/fields/counts/1", "expected an integer, got a string"},
    {"unknown layer in a mask",
     R"({"entities": [{"name": "a", "components": [{"type": "Values", "fields": {"mask": ["Sky"]}}]}]})",
     "/entities/0/components/0/fields/mask/0", "unknown layer name 'Sky'"},
    {"mask layer out of range",
     R"({"entities": [{"name": "a", "components": [{"type": "Values", "fields": {"mask": [32]}}]}]})",
     "/entities/0/components/0/fields/mask/0", "from 0 to 31"},
    {"negative mask",
     R"({"entities": [{"name": "a", "components": [{"type": "Values", "fields": {"mask": -1}}]}]})",
     "/entities/0/components/0/fields/mask", "from 0 to 4294967295"},
    {"mask too wide",
     R"({"entities": [{"name": "a", "components": [{"type": "Values", "fields": {"mask": 4294967296}}]}]})",
     "/entities/0/components/0/fields/mask", "from 0 to 4294967295"},
    {"mask as a word",
     R"({"entities": [{"name": "a", "components": [{"type": "Values", "fields": {"mask": "All"}}]}]})",
     "/entities/0/components/0/fields/mask", "expected \"Everything\""},
    {"bad enum",
     R"({"entities": [{"name": "a", "components": [{"type": "Values", "fields": {"mode": "Run"}}]}]})",
     "/entities/0/components/0/fields/mode", "expected one of Idle, Chase, Flee"},
    {"bad enum number",
     R"({"entities": [{"name": "a", "components": [{"type": "Values", "fields": {"mode": 2}}]}]})",
     "/entities/0/components/0/fields/mode", "got 2"},
    {"missing entity",
     R"({"entities": [{"name": "a", "components": [{"type": "Links", "fields": {"entity": "/a/b"}}]}]})",
     "/entities/0/components/0/fields/entity", "nothing called 'b' under 'a'"},
    {"missing child index",
     R"({"entities": [{"name": "a", "components": [{"type": "Links", "fields": {"entity": "/a/#0"}}]}]})",
     "/entities/0/components/0/fields/entity", "nothing called '#0'"},
    {"path climbs",
     R"({"entities": [{"name": "a", "components": [{"type": "Links", "fields": {"entity": "../a"}}]}]})",
     "/entities/0/components/0/fields/entity", "no \"..\""},
    {"top is no entity",
     R"({"entities": [{"name": "a", "components": [{"type": "Links", "fields": {"entity": "."}}]}]})",
     "/entities/0/components/0/fields/entity", "names no entity"},
    {"component missing",
     R"({"entities": [{"name": "a", "components": [{"type": "Links", "fields": {"target": "/a"}}]}]})",
     "/entities/0/components/0/fields/target", "'/a' has no Target"},
    {"component refs need paths",
     R"({"entities": [{"name": "a", "components": [{"type": "Links", "fields": {"targets": "/a"}}]}]})",
     "/entities/0/components/0/fields/targets", "expected an array of paths"},
    {"unknown operation",
     R"({"entities": [{"name": "a", "components": [{"type": "Target"}, {"type": "Links", "fields":
       {"onPress": {"target": "/a", "component": "Target", "operation": "Jump"}}}]}]})",
     "/entities/0/components/1/fields/onPress/operation", "Target has no operation 'Jump'"},
    {"argument of wrong type",
     R"({"entities": [{"name": "a", "components": [{"type": "Target"}, {"type": "Links", "fields":
       {"onPress": {"target": "/a", "component": "Target", "operation": "Add", "argument": "three"}}}]}]})",
     "/entities/0/components/1/fields/onPress/argument", "'Add' takes a number, got a string"},
    {"argument for none",
     R"({"entities": [{"name": "a", "components": [{"type": "Target"}, {"type": "Links", "fields":
       {"onEvents": [{"target": "/a", "component": "Target", "operation": "Poke", "argument": 1}]}}]}]})",
     "/entities/0/components/1/fields/onEvents/0/argument", "'Poke' takes no argument"},
    {"binding without operation", R"({"entities": [{"name": "a", "components": [{"type": "Links", "fields":
       {"onPress": {"target": "/a", "component": "Target"}}}]}]})",
     "/entities/0/components/0/fields/onPress", "needs \"operation\""},
    {"binding target lacks component",
     R"({"entities": [{"name": "a", "components": [{"type": "Links", "fields":
       {"onPress": {"target": "/a", "component": "Target", "operation": "Poke"}}}]}]})",
     "/entities/0/components/0/fields/onPress/target", "'/a' has no Target"},
    {"missing template", R"({"entities": [{"prefab": "prefabs/none.prefab.json"}]})", "/entities/0/prefab",
     "cannot read the template file"},
    {"template outside the data folder", R"({"entities": [{"prefab": "../secret.json"}]})",
     "/entities/0/prefab", "inside the data folder"},
    {"overrides without template", R"({"entities": [{"name": "a", "overrides": {}}]})",
     "/entities/0/overrides", "only a template instance"},
    {"kept flag not a bool", R"({"entities": [{"name": "a", "keepAcrossLoads": 1}]})",
     "/entities/0/keepAcrossLoads", "expected true or false"},
    {"kept flag below the top level",
     R"({"entities": [{"name": "a", "children": [{"name": "b", "keepAcrossLoads": true}]}]})",
     "/entities/0/children/0/keepAcrossLoads", "unknown key 'keepAcrossLoads'"},
};

TEST_F(SceneLoaderTest, BadFilesAreRefusedWithTheFilePlaceAndWhatWasExpected) {
    for (const BadScene& bad : kBadScenes) {
        // A new world for each row, so that the check for no roots at the end speaks about this
        // row alone.
        ef::World scratch;
        const ef::Result<> loaded = library.loadSceneText(scratch, bad.text, "bad.scene.json");
        // An ASSERT, because the lines below read the error, which exists only when the load
        // failed.
        ASSERT_FALSE(loaded.ok()) << bad.what;
        const ef::Error& error = loaded.error();
        EXPECT_EQ(error.file, "bad.scene.json") << bad.what;
        EXPECT_EQ(error.place, bad.place) << bad.what << ": " << error.line();
        EXPECT_NE(error.message.find(bad.message), std::string::npos) << bad.what << ": " << error.line();
        // The row with control characters in a key matters here: its place and message hold a real
        // line break, yet the line made from them must not.
        EXPECT_EQ(error.line().find('\n'), std::string::npos) << bad.what;
        // This also covers faults that lie deep inside, such as a bad path in a field of a
        // well-formed entity: the entity around it must not stay behind in the world.
        EXPECT_TRUE(scratch.roots().empty()) << bad.what << ": a refused scene builds nothing";
    }
}

// Nesting is controlled by the file, and following it by recursion without a limit could exhaust
// the stack, so depth has to end in an ordinary error.
TEST_F(SceneLoaderTest, DeeplyNestedEntitiesAreRefusedNotFollowed) {
    std::string text = R"({"entities": [)";
    for (int i = 0; i < 300; ++i) text += R"({"name": "n", "children": [)";
    // Closes exactly the 300 entities opened above, and the next line closes the outer list and
    // object. The text is thus valid JSON, and its depth is the reason left to refuse it.
    for (int i = 0; i < 300; ++i) text += "]}";
    text += "]}";
    const ef::Result<> loaded = library.loadSceneText(world, text, "deep.scene.json");
    ASSERT_FALSE(loaded.ok());
    EXPECT_NE(loaded.error().message.find("nested deeper"), std::string::npos);
}

}  // namespace
