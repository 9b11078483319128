// The state report: the engine's fields and the sections that subsystems register.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/StateReport.h"
#include "platform/core/World.h"
#include "tests/support/FailureText.h"
#include "tests/support/TempFolder.h"

namespace {

TEST(StateReport, EngineFieldsAndRegisteredSections) {
    ef::World world;
    world.scenes().add("yard", [](ef::World& w) {
        auto& parent = w.createEntity("Parent");
        parent.transform().setPosition({1.0f, 2.0f, 3.0f});
        auto& child = w.createEntity("Child", &parent);
        // The child's offset is local: added to the parent's (1, 2, 3) it gives the world position
        // (1.5, 2, 3) expected below. These values are exact in binary, so they can be compared
        // without a tolerance.
        child.transform().setLocalPosition({0.5f, 0.0f, 0.0f});
        // An inactive entity must still be listed, marked as such, which is why two entities are
        // expected.
        child.setActive(false);
        return true;
    });
    ASSERT_TRUE(world.loadSceneNow("yard"));
    world.stepFrames(3);

    edgefall::StateReport report;
    // The callback fills the object that appears under "match". It counts one root, because Child
    // hangs below Parent.
    report.add("match", [](ef::World& w, nlohmann::json& section) { section["roots"] = w.roots().size(); });
    const eftest::TempFolder scratch;
    const std::string path = (scratch.path() / "report.json").string();
    ASSERT_EQ(eftest::failureOf(report.write(world, path)), "");
    // The temporary stream closes at the end of this statement, before the file is removed.
    const nlohmann::json written = nlohmann::json::parse(std::ifstream(path));
    std::filesystem::remove(path);

    EXPECT_EQ(written["scene"], "yard");
    EXPECT_EQ(written["frame"], 3);
    EXPECT_NEAR(written["time"].get<double>(), 3.0 / 60.0, 1e-6);
    ASSERT_EQ(written["entities"].size(), 2u);
    EXPECT_EQ(written["entities"][0]["name"], "Parent");
    EXPECT_EQ(written["entities"][0]["active"], true);
    EXPECT_EQ(written["entities"][1]["path"], "Parent/Child");
    EXPECT_EQ(written["entities"][1]["position"], nlohmann::json({1.5, 2.0, 3.0}));
    EXPECT_EQ(written["entities"][1]["active"], false);
    EXPECT_EQ(written["match"]["roots"], 1);

    // Writing into a missing folder must come back as a failure whose text names the path.
    EXPECT_NE(eftest::failureOf(report.write(world, "/nonexistent-folder/report.json"))
                  .find("/nonexistent-folder/report.json"),
              std::string::npos);
}

}  // namespace
