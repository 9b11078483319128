// Scenes registered from the data folder, and finding the data folder.

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/scene/DataFolder.h"
#include "platform/scene/SceneFiles.h"
#include "platform/scene/SceneLibrary.h"
#include "tests/platform/scene/SceneTestTypes.h"

using namespace scenetest;

namespace {

// Temporary data folders are laid out by hand to check two things: which scenes a world knows
// after registration and what loading them does, and which folder the search for data settles on.
// Registration only makes names known; a scene file is read when its scene is loaded, so a missing
// or damaged file shows up then, as a false result and a log line. The search takes a given folder
// first, then one beside the executable, then the installed one, then the build's.
TEST(SceneFiles, EverySceneFileIsRegisteredAndTheHooksRunOnceTheSceneIsBuilt) {
    TempDataFolder folder;
    folder.write("scenes/0.scene.json", R"({"entities": [{"name": "Menu"}]})");
    // Early links to an entity that comes after it, so the link can be filled only once both
    // exist. `seenOnCreate` then shows that the creation hook ran after that.
    folder.write("scenes/arena.scene.json", R"({"entities": [
      {"name": "Early", "components": [{"type": "Links", "fields": {"entity": "/Late"}}]},
      {"name": "Late"}]})");
    const ef::ComponentRegistry registry = testRegistry();
    ef::World world;
    // "0" has a file and "intro" has none, yet both get registered; "arena" is found by its file
    // alone.
    const std::array<const char*, 2> required{"0", "intro"};
    // No one here keeps the library, so the registered scenes must hold the shared pointer for
    // their later loads.
    ef::registerSceneFiles(world, std::make_shared<ef::SceneLibrary>(registry, folder.path()), required);
    EXPECT_TRUE(world.scenes().contains("0"));
    EXPECT_TRUE(world.scenes().contains("intro"));
    EXPECT_FALSE(world.scenes().contains("1"));
    ASSERT_TRUE(world.loadSceneNow("arena"));
    EXPECT_EQ(world.roots()[0]->getComponent<Links>()->seenOnCreate, "Late");
    ASSERT_TRUE(world.loadSceneNow("0"));
    // One root is left of the arena's two plus the menu's one: loading a scene replaces the one
    // before.
    ASSERT_EQ(world.roots().size(), 1u);
    EXPECT_EQ(world.roots()[0]->name(), "Menu");

    ef::LogCapture log;
    EXPECT_FALSE(world.loadSceneNow("intro"));  // registered, but its file is missing
    EXPECT_TRUE(log.contains("scenes/intro.scene.json: cannot read the scene file"));
}

TEST(SceneFiles, ADamagedSceneFileGivesOneLineNamingTheFileAndThePlace) {
    TempDataFolder folder;
    // The first entity is good and the second is not, which tests both the index in the place and
    // that nothing of the scene is kept.
    folder.write("scenes/1.scene.json", R"({"entities": [{"name": "a"}, {"name": "b", "active": "yes"}]})");
    const ef::ComponentRegistry registry = testRegistry();
    ef::World world;
    ef::registerSceneFiles(world, std::make_shared<ef::SceneLibrary>(registry, folder.path()));
    ef::LogCapture log;
    EXPECT_FALSE(world.loadSceneNow("1"));
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].message, (folder.path() / "scenes/1.scene.json").generic_string() +
                                            ": /entities/1/active: expected true or false, got a string");
    // Not even the good entity "a" stays behind.
    EXPECT_TRUE(world.roots().empty());
}

TEST(DataFolder, AnOverrideWinsAndMustBeAFolder) {
    TempDataFolder folder;
    const auto found = ef::findDataFolder(folder.path());
    ASSERT_TRUE(found.ok());
    EXPECT_EQ(found.value(), folder.path());

    const auto missing = ef::findDataFolder(folder.path() / "nowhere");
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.error().line().find("nowhere: the data folder given with --assets is not a folder"),
              std::string::npos);

    // Without an override, a test binary (no data beside it) falls back to the build's data folder.
    const auto fallback = ef::findDataFolder();
    ASSERT_TRUE(fallback.ok()) << fallback.error().line();
    EXPECT_EQ(fallback.value(), ef::buildDataFolder());
}

TEST(DataFolder, BesideTheExecutableThenTheInstalledFolderThenTheBuilds) {
    // An install tree: PREFIX/bin/edgefall with its data in PREFIX/share/edgefall.
    TempDataFolder prefix;
    const std::filesystem::path bin = prefix.path() / "bin";
    // The folder is worked out from the path alone, by going from `bin` to its sibling
    // `share/edgefall`; `bin` does not exist yet.
    const std::filesystem::path installed = ef::installedDataFolder(bin);
    EXPECT_EQ(installed, prefix.path() / "share/edgefall");
    std::filesystem::create_directories(bin);

    struct Case {
        const char* layout;
        std::vector<std::filesystem::path> scenesFolders;  // created before the search
        std::filesystem::path expected;
    };
    // A folder counts as data only if it has `scenes` in it, so `prefabs` alone is passed over. In
    // the last case both places qualify, and the one beside the executable wins.
    const Case cases[] = {
        {"nothing installed: the build's data folder", {}, ef::buildDataFolder()},
        {"a data folder without scenes does not count", {installed / "prefabs"}, ef::buildDataFolder()},
        {"installed", {installed / "scenes"}, installed},
        {"beside the executable wins", {installed / "scenes", bin / "data/scenes"}, bin / "data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        // The cases share one install tree, so what the last one created is removed first. `bin`
        // itself stays, and removing a folder that is not there is no error.
        std::filesystem::remove_all(bin / "data");
        std::filesystem::remove_all(prefix.path() / "share");
        for (const auto& folder : c.scenesFolders) std::filesystem::create_directories(folder);
        const auto found = ef::findDataFolderFor(bin, std::nullopt);
        ASSERT_TRUE(found.ok()) << found.error().line();
        EXPECT_EQ(found.value(), c.expected);
    }
}

}  // namespace
