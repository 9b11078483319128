// Template files: spawning copies whose references stay inside each copy, instances in scenes with
// overrides, templates naming templates, and refused templates.

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/scene/SceneLibrary.h"
#include "tests/platform/scene/SceneTestTypes.h"

using namespace scenetest;

namespace {

// A turret whose root links to its own barrel and whose barrel binds a press to the root's Target.
constexpr const char* kTurret = R"({"entity": {
  "name": "Turret", "tag": "Enemy",
  "components": [{"type": "Target"}, {"type": "Links", "fields": {"entity": "Barrel", "target": "."}},
                 {"type": "Values", "fields": {"count": 1, "template": "prefabs/turret.prefab.json"}}],
  "children": [{"name": "Barrel", "transform": {"position": [0, 1, 0]},
                "components": [{"type": "Links", "fields": {"entity": ".",
                  "onPress": {"target": ".", "component": "Target", "operation": "Add", "argument": 2}}}]}]
}})";

// A turret template with links between its own entities is written to a temporary data folder, and
// the tests read it through one `SceneLibrary`, either by asking for the template or by loading a
// scene that uses it. They then follow the links in the resulting entities: a relative path starts
// at the root of the template or instance it belongs to, and an absolute one names a scene entity.
// Refused templates are checked by their error line, which names the file at fault.
struct PrefabTest : ::testing::Test {
    // The turret file is written before any test body runs, and the library reads it only when a
    // test first asks for it.
    PrefabTest() : registry(testRegistry()), library(registry, folder.path()) {
        folder.write("prefabs/turret.prefab.json", kTurret);
    }
    // The scene's name is fixed because it only labels the text; nothing has to exist under it in
    // the folder.
    ef::Result<> load(const std::string& text) {
        return library.loadSceneText(world, text, "test.scene.json");
    }

    // Members are built in this order, and the library is given the registry and the folder's
    // path, so both must stay declared before it. They are destroyed in reverse, the world first
    // and the folder last.
    TempDataFolder folder;
    ef::ComponentRegistry registry;
    ef::SceneLibrary library;
    ef::World world;
};

TEST_F(PrefabTest, EachSpawnedCopyRefersToItsOwnEntities) {
    const ef::Result<ef::PrefabPtr> turret = library.prefab("prefabs/turret.prefab.json");
    ASSERT_TRUE(turret.ok()) << turret.error().line();
    // Two copies of one template are alive together, so a link that led into the template or the
    // other copy would be caught in the loop.
    ef::Entity& first = world.spawn(*turret.value(), ef::Vec3(5, 0, 0), ef::identityRotation());
    ef::Entity& second = world.spawn(*turret.value(), ef::Vec3(-5, 0, 0), ef::identityRotation());
    for (ef::Entity* copy : {&first, &second}) {
        ef::Entity* barrel = copy->child(0);
        const auto* links = copy->getComponent<Links>();
        EXPECT_EQ(links->entity.get(), barrel);
        EXPECT_EQ(links->target.get(), copy->getComponent<Target>());
        // The barrel's link is written as "." and leads to the turret, not to the barrel: paths
        // start at the template's root, whichever entity holds the field.
        EXPECT_EQ(barrel->getComponent<Links>()->entity.get(), copy);
        // The binding's target must be this copy's own Target. If both barrels pressed the same
        // one, the other copy's list of calls would not be a single "Add 2".
        EXPECT_EQ(ef::callBindings({barrel->getComponent<Links>()->onPress}, *barrel, "press"), 1);
        EXPECT_EQ(copy->getComponent<Target>()->calls, (std::vector<std::string>{"Add 2"}));
    }
    // The copy's x of 5 and the barrel's local (0, 1, 0) add up to (5, 1, 0), as there is no
    // rotation.
    EXPECT_EQ(first.child(0)->transform().position(), ef::Vec3(5, 1, 0));
    // A template that names itself gets itself, fully read.
    EXPECT_EQ(first.getComponent<Values>()->prefab, turret.value());
}

TEST_F(PrefabTest, InstancesInASceneTakeOverridesAndAdditions) {
    // The scene holds a plain entity, an instance with overrides and additions, and an instance
    // without any. The last one is the control: whatever the first instance changes must not reach
    // the template or its other copies.
    const ef::Result<> loaded = load(R"({"entities": [
      {"name": "Base", "components": [{"type": "Target"}]},
      {"prefab": "prefabs/turret.prefab.json", "name": "Left", "transform": {"position": [1, 0, 0]},
       "overrides": {
         ".": {"tag": "Boss", "components": {"Values": {"count": 9}}},
         "Barrel": {"active": false, "transform": {"position": [0, 2, 0]},
                    "components": {"Links": {"entities": ["/Base", "."], "target": "/Base"}}}},
       "components": [{"type": "Links", "fields": {"entity": "Barrel"}}],
       "children": [{"name": "Flag", "components": [{"type": "Links", "fields": {"entity": "Barrel"}}]}]},
      {"prefab": "prefabs/turret.prefab.json"}
    ]})");
    ASSERT_TRUE(loaded.ok()) << loaded.error().line();
    ASSERT_EQ(world.roots().size(), 3u);
    ef::Entity& base = *world.roots()[0];
    ef::Entity& left = *world.roots()[1];
    ef::Entity& plain = *world.roots()[2];
    EXPECT_EQ(left.name(), "Left");
    // An instance that gives no name keeps the one from the template.
    EXPECT_EQ(plain.name(), "Turret");
    EXPECT_EQ(left.tag(), "Boss");
    EXPECT_EQ(plain.tag(), "Enemy");
    EXPECT_EQ(left.getComponent<Values>()->count, 9);
    EXPECT_EQ(plain.getComponent<Values>()->count, 1);

    ef::Entity* barrel = left.child(0);
    EXPECT_FALSE(barrel->activeSelf());
    // The override replaces the barrel's local position (0, 1, 0) with (0, 2, 0); the instance's
    // own (1, 0, 0) is then added, giving (1, 2, 0).
    EXPECT_EQ(barrel->transform().position(), ef::Vec3(1, 2, 0));
    const auto* barrelLinks = barrel->getComponent<Links>();
    ASSERT_EQ(barrelLinks->entities.size(), 2u);
    EXPECT_EQ(barrelLinks->entities[0].get(), &base);  // an absolute path in an override names the scene
    EXPECT_EQ(barrelLinks->entities[1].get(), &left);  // a relative one starts at the instance
    EXPECT_EQ(barrelLinks->target.get(), base.getComponent<Target>());
    EXPECT_EQ(barrelLinks->entity.get(), &left);  // what the override did not touch stays

    // Added components and children read their paths from the instance too.
    std::vector<Links*> rootLinks;
    // The turret's root already has a Links, so the added one is a second component of the same
    // type. It comes after the template's, at index 1.
    left.getComponents(rootLinks);
    ASSERT_EQ(rootLinks.size(), 2u);
    EXPECT_EQ(rootLinks[1]->entity.get(), barrel);
    // Added children follow the template's own: Barrel stays at 0 and Flag is 1.
    ASSERT_EQ(left.childCount(), 2);
    EXPECT_EQ(left.child(1)->getComponent<Links>()->entity.get(), barrel);
    EXPECT_EQ(plain.child(0)->transform().localPosition(), ef::Vec3(0, 1, 0));
}

TEST_F(PrefabTest, TemplatesInsideTemplatesKeepTheirOwnPaths) {
    // Three levels of paths meet here. Inside each turret, paths start at that turret; in the
    // override of B they start at B; in Watcher they start at Pair and pass through an instance by
    // its new name, as in "A/Barrel".
    folder.write("prefabs/pair.prefab.json", R"({"entity": {"name": "Pair", "children": [
      {"prefab": "prefabs/turret.prefab.json", "name": "A"},
      {"prefab": "prefabs/turret.prefab.json", "name": "B",
       "overrides": {"Barrel": {"components": {"Links": {"entity": "."}}}}},
      {"name": "Watcher", "components": [{"type": "Links", "fields": {"entities": ["A/Barrel", "B"]}}]}]}})");
    const ef::Result<ef::PrefabPtr> pair = library.prefab("prefabs/pair.prefab.json");
    ASSERT_TRUE(pair.ok()) << pair.error().line();
    ef::Entity& copy = world.spawn(*pair.value(), ef::Vec3(0.0f), ef::identityRotation());
    ef::Entity* a = copy.child(0);
    ef::Entity* b = copy.child(1);
    EXPECT_EQ(a->getComponent<Links>()->entity.get(), a->child(0));
    EXPECT_EQ(a->child(0)->getComponent<Links>()->entity.get(), a);
    // The overridden "." is B, the instance that the override belongs to, and neither Pair nor the
    // barrel.
    EXPECT_EQ(b->child(0)->getComponent<Links>()->entity.get(), b);
    const auto& watched = copy.child(2)->getComponent<Links>()->entities;
    ASSERT_EQ(watched.size(), 2u);
    EXPECT_EQ(watched[0].get(), a->child(0));
    EXPECT_EQ(watched[1].get(), b);
}

// One refused template: `what` labels a failing case, `text` is written to `file`, and `message`
// must appear in the error line.
struct BadTemplate {
    const char* what;
    const char* file;
    const char* text;
    const char* message;  // part of the one line
};

// Most places are paths into the JSON, such as `/entity/overrides/Gun`. A text that is not valid
// JSON has no such path, so it gives a line and column instead. In the last case the line starts
// with the inner file, where the fault is, and not with the template that was asked for.
const BadTemplate kBadTemplates[] = {
    {"no entity", "prefabs/a.prefab.json", R"({"entities": []})",
     "prefabs/a.prefab.json: /entities: unknown key 'entities'"},
    {"absolute path", "prefabs/a.prefab.json",
     R"({"entity": {"name": "a", "components": [{"type": "Links", "fields": {"entity": "/a"}}]}})",
     "prefabs/a.prefab.json: /entity/components/0/fields/entity: a template names its entities from its "
     "root"},
    {"contains itself", "prefabs/a.prefab.json",
     R"({"entity": {"name": "a", "children": [{"prefab": "prefabs/a.prefab.json"}]}})",
     "contains an instance of itself"},
    {"override of nothing", "prefabs/a.prefab.json",
     R"({"entity": {"prefab": "prefabs/turret.prefab.json", "overrides": {"Gun": {"active": false}}}})",
     "prefabs/a.prefab.json: /entity/overrides/Gun: the template has no entity at 'Gun'"},
    {"override of a missing component", "prefabs/a.prefab.json",
     R"({"entity": {"prefab": "prefabs/turret.prefab.json", "overrides": {"Barrel": {"components": {"Target": {}}}}}})",
     "/entity/overrides/Barrel/components/Target: the template's entity 'Barrel' has no Target"},
    // An override's layer is read as an entity's is.
    {"override of an unknown layer", "prefabs/a.prefab.json",
     R"({"entity": {"prefab": "prefabs/turret.prefab.json", "overrides": {"Barrel": {"layer": "Sky"}}}})",
     "/entity/overrides/Barrel/layer: unknown layer name 'Sky'"},
    {"override layer out of range", "prefabs/a.prefab.json",
     R"({"entity": {"prefab": "prefabs/turret.prefab.json", "overrides": {"Barrel": {"layer": 32}}}})",
     "/entity/overrides/Barrel/layer: expected a layer from 0 to 31"},
    {"override layer of neither kind", "prefabs/a.prefab.json",
     R"({"entity": {"prefab": "prefabs/turret.prefab.json", "overrides": {"Barrel": {"layer": true}}}})",
     "/entity/overrides/Barrel/layer: expected a layer number or name, got a bool"},
    {"number too large for a double", "prefabs/a.prefab.json", R"({"entity": {"name": "a", "layer": 1e999}})",
     "prefabs/a.prefab.json: line 1, column 35: not valid JSON: number overflow parsing '1e999'"},
    {"bad inner template", "prefabs/a.prefab.json", R"({"entity": {"prefab": "prefabs/broken.prefab.json"}})",
     "prefabs/broken.prefab.json: /entity/tag: expected a string, got an integer (in the template used by"},
};

TEST_F(PrefabTest, BadTemplatesAreRefusedWithTheirOwnFileAndPlace) {
    // The last case names this file as its inner template, so it has to exist before the loop.
    folder.write("prefabs/broken.prefab.json", R"({"entity": {"name": "b", "tag": 1}})");
    for (const BadTemplate& bad : kBadTemplates) {
        folder.write(bad.file, bad.text);
        // The cases reuse one file name with new text each time. Clearing the library makes it
        // read the files again, so no case depends on what an earlier one left behind.
        library.clear();
        const ef::Result<ef::PrefabPtr> loaded = library.prefab(bad.file);
        ASSERT_FALSE(loaded.ok()) << bad.what;
        EXPECT_NE(loaded.error().line().find(bad.message), std::string::npos)
            << bad.what << ": " << loaded.error().line();
    }
}

TEST_F(PrefabTest, ARefusedTemplateIsNotKeptHalfRead) {
    folder.write("prefabs/broken.prefab.json", R"({"entity": {"name": "b", "children": [{"name": 3}]}})");
    // The template is reached through a component's field here, not as an instance.
    const std::string scene = R"({"entities": [{"name": "s", "components": [{"type": "Values", "fields":
        {"template": "prefabs/broken.prefab.json"}}]}]})";
    // Both loads use the same library without a `clear()` between them. The second can succeed
    // only if the refused template was dropped, although its fault lies in a child, below a root
    // that is fine.
    ASSERT_FALSE(load(scene).ok());
    folder.write("prefabs/broken.prefab.json", R"({"entity": {"name": "b"}})");
    EXPECT_TRUE(load(scene).ok()) << "the fixed file is read again";
}

}  // namespace
