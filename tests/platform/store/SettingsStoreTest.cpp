// The settings store: its own file beside prefs.json, kinds of values, keys nobody asks for kept, saving at
// frame end, damaged files set aside.

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <memory>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/store/DurableWriter.h"
#include "platform/store/PrefStore.h"
#include "platform/store/SettingsStore.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using Kind = ef::SettingsStore::Kind;

// Checks that settings of several kinds survive in settings.json, and that opening, saving and
// failing leave the player's other data intact. Each test gets its own temporary folder and World
// with the store still unopened, so it can plant a file or set values first. Changes go to the
// writer at a frame end, on request or when the world is destroyed, and are checked through the
// raw file or through reopen(). Once reopen() has replaced the world, the member `store` no longer
// refers to a live object.
struct SettingsStoreTest : ::testing::Test {
    eftest::TempFolder folder;
    fs::path file = folder.path() / "settings.json";
    std::unique_ptr<ef::World> world = std::make_unique<ef::World>();
    ef::SettingsStore& store = world->module<ef::SettingsStore>();

    // The store as a new run would see it: a new world opening the same folder.
    ef::SettingsStore& reopen() {
        // The old world is destroyed by this assignment, so its unsaved settings are written and
        // its hold on the folder ends before the new store opens it.
        world = std::make_unique<ef::World>();
        ef::SettingsStore& fresh = world->module<ef::SettingsStore>();
        EXPECT_TRUE(fresh.open(folder.path()));
        return fresh;
    }
};

TEST_F(SettingsStoreTest, ValuesKeepTheirKindAndComeBackInTheNextRun) {
    ASSERT_TRUE(store.open(folder.path()));
    EXPECT_FALSE(fs::exists(file)) << "opening a fresh store writes nothing";
    EXPECT_EQ(store.kindOf("vibration"), Kind::Missing);
    EXPECT_FALSE(store.flag("vibration"));
    store.setFlag("vibration", false);
    store.setNumber("musicVolume", 0.25);
    store.setNumber("frameCap", 120);
    store.setText("name", "Zoë");
    EXPECT_EQ(store.number("vibration"), std::nullopt) << "a flag is not a number";
    EXPECT_EQ(store.text("frameCap"), std::nullopt);
    world->step();  // the frame that made changes hands them to the writer
    EXPECT_FALSE(store.hasUnsavedChanges());
    world->module<ef::DurableWriter>().finish();
    EXPECT_FALSE(fs::exists(folder.path() / "prefs.json")) << "settings never go into the progress file";

    const nlohmann::json saved = nlohmann::json::parse(eftest::readText(file));
    EXPECT_EQ(saved["frameCap"], 120) << "whole numbers are written as integers";
    // The comparison above would also accept 120.0, because nlohmann::json compares integers and
    // floating-point numbers by value. Only the type check proves how the number was written.
    EXPECT_TRUE(saved["frameCap"].is_number_integer());
    ef::SettingsStore& again = reopen();
    EXPECT_EQ(again.flag("vibration"), false);
    EXPECT_EQ(again.number("musicVolume"), 0.25);
    EXPECT_EQ(again.number("frameCap"), 120.0);
    EXPECT_EQ(again.text("name"), "Zoë");
    EXPECT_EQ(again.kindOf("name"), Kind::Text);

    // NaN has no JSON spelling, so the key reads as having no number; the earlier 0.25 does not
    // remain.
    again.setNumber("musicVolume", std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(again.number("musicVolume"), std::nullopt) << "JSON has no such number";
}

TEST_F(SettingsStoreTest, KeysNobodyAsksForAreKeptInTheirPlace) {
    eftest::writeText(file, R"({"future": {"colour": [1, 2]}, "vibration": true, "note": null})");
    ef::SettingsStore& loaded = reopen();
    EXPECT_EQ(loaded.kindOf("future"), Kind::Other);
    EXPECT_EQ(loaded.describe("future"), R"({"colour":[1,2]})");
    loaded.setFlag("vibration", false);
    loaded.setFlag("cameraShake", true);
    ASSERT_TRUE(loaded.waitUntilSaved());
    // The ordered type is needed to see the order in the file: plain nlohmann::json sorts its keys
    // and would hide a moved one. The changed "vibration" must stay second, and the new
    // "cameraShake" must come last.
    const nlohmann::ordered_json saved = nlohmann::ordered_json::parse(eftest::readText(file));
    EXPECT_EQ(saved.dump(),
              R"({"future":{"colour":[1,2]},"vibration":false,"note":null,"cameraShake":true})");
}

TEST_F(SettingsStoreTest, DamagedFileIsSetAsideWithAWarningAndDefaultsAreUsed) {
    const std::string cases[] = {
        "", "{\"vibration\": fal", "[true]", "\"vibration\"", std::string("\xff{}", 3),
        "{\"volume\": 1e999}",  // too large for a double: damage like any other
        // nested past the limit, at a key the game reads and at one it does not
        "{\"vibration\": " + std::string(100000, '[') + std::string(100000, ']') + "}",
        "{\"old\": " + std::string(100, '{') + std::string(100, '}') + "}",
        // longer than a settings file can be
        "{\"name\": \"" + std::string(std::size_t{2} << 20, 'x') + "\"}"};
    int n = 0;
    for (const std::string& contents : cases) {
        // Only the start of the contents goes into the trace, since some cases are hundreds of
        // thousands of bytes long or more.
        SCOPED_TRACE(contents.substr(0, 40));
        ++n;
        eftest::writeText(file, contents);
        ef::LogCapture log;
        // The previous case waited for its save, so the world replaced here has nothing left to
        // write over the planted contents.
        ef::SettingsStore& loaded = reopen();
        // Copies from earlier cases are kept, so case n finds the suffixes below n taken and gets
        // n itself.
        const fs::path aside = folder.path() / ("settings.json.damaged-" + std::to_string(n));
        EXPECT_TRUE(log.contains("SettingsStore: " + file.string())) << "the warning names the file";
        EXPECT_TRUE(log.contains("kept as " + aside.string()));
        EXPECT_EQ(eftest::readText(aside), contents) << "kept untouched";
        EXPECT_FALSE(fs::exists(file));
        EXPECT_EQ(loaded.kindOf("vibration"), Kind::Missing);
        loaded.setFlag("vibration", true);
        EXPECT_TRUE(loaded.waitUntilSaved()) << "a fresh file replaces it";
        fs::remove(file);
    }
}

TEST_F(SettingsStoreTest, AKeptValueIsWrittenBackAsLongAsItWasAndQuotedShortInMessages) {
    // An unknown key holding a deeply nested value (within the limit) and a long text.
    const std::string deep = std::string(60, '[') + std::string(60, ']');
    // With its two quotes this value is 5002 bytes long, the size that describe() reports below.
    const std::string longText = "\"" + std::string(5000, 'y') + "\"";
    eftest::writeText(file, "{\"old\": " + deep + ", \"name\": " + longText + "}");
    ASSERT_TRUE(store.open(folder.path()));
    store.setFlag("vibration", true);
    ASSERT_TRUE(store.save());
    ASSERT_TRUE(store.waitUntilSaved());
    const std::string saved = eftest::readText(file);
    // Laying out all 60 nested arrays with two spaces per level would add thousands of bytes, far
    // beyond the 100 allowed here for the new key and the top-level layout.
    EXPECT_LT(saved.size(), deep.size() + longText.size() + 100) << "only the top level is laid out";
    EXPECT_NE(saved.find("\n  \"old\": " + deep + ",\n"), std::string::npos) << saved.substr(0, 200);
    EXPECT_EQ(nlohmann::json::parse(saved)["vibration"], true);
    // The first 80 bytes are quoted, followed by the 16 characters of "... (5002 bytes)", which
    // makes 96 in all. A short value such as true is given whole.
    EXPECT_EQ(store.describe("name").size(), 80u + std::string("... (5002 bytes)").size());
    EXPECT_EQ(store.describe("vibration"), "true");
}

TEST_F(SettingsStoreTest, ManyKeysLoadInOrderWithTheLastOfARepeatedKey) {
    // An ordered object read key by key looked each new key up among those before it: 300,000 keys did
    // not load within a minute.
    std::string text = "{";
    // Each entry ends with a comma, so the repeated k7 can follow directly. That key then occurs
    // twice, first as 7 near the start and last as -7 at the end.
    for (int i = 0; i < 50000; ++i) text += "\"k" + std::to_string(i) + "\": " + std::to_string(i) + ", ";
    text += "\"k7\": -7}";
    eftest::writeText(file, text);
    ASSERT_TRUE(store.open(folder.path()));
    EXPECT_EQ(store.number("k49999"), 49999.0);
    EXPECT_EQ(store.number("k7"), -7.0) << "a repeated key keeps its last value";
    ASSERT_TRUE(store.save());
    ASSERT_TRUE(store.waitUntilSaved());
    const std::string saved = eftest::readText(file);
    // This can hold only in a newly written file: in the planted text, -7 stands after k8. The
    // loaded value must have moved into the place where k7 first appeared.
    EXPECT_LT(saved.find("\"k7\": -7"), saved.find("\"k8\": 8")) << "and its first place";
}

TEST_F(SettingsStoreTest, ValuesSetBeforeOpeningWinAndAFailedWriteKeepsTheOldFile) {
    eftest::writeText(file, R"({"vibration": true, "frameCap": 30})");
    store.setFlag("vibration", false);
    ASSERT_TRUE(store.open(folder.path()));
    EXPECT_EQ(store.flag("vibration"), false);
    EXPECT_EQ(store.number("frameCap"), 30.0);
    // Opening merges the file into the store without dropping the earlier change: "vibration" is
    // false in memory but still true on disk, so there is something to save.
    EXPECT_TRUE(store.hasUnsavedChanges());

    {
        eftest::FileSizeLimit limit(8);  // bytes: less than the new file
        ef::LogCapture log;
        // The failure is returned and logged within this call, with no frame end needed to collect
        // it. The changes count as unsaved again afterwards, which is what lets the destruction
        // below retry them.
        const ef::Result<ef::Done> saved = store.waitUntilSaved();
        ASSERT_FALSE(saved);
        EXPECT_EQ(saved.error().line(), file.string() + ": the last save failed (see the warning above)");
        EXPECT_TRUE(
            log.contains("SettingsStore: saving failed: " + file.string() + ".tmp: cannot be written"));
        EXPECT_TRUE(store.hasUnsavedChanges());
    }
    EXPECT_EQ(eftest::readText(file), R"({"vibration": true, "frameCap": 30})");
    EXPECT_FALSE(fs::exists(folder.path() / "settings.json.tmp"));
    // The size limit ended with the block above, so this last write can succeed. `store` is gone
    // after it, which is why the result is read from the file.
    world.reset();  // going away writes what is unsaved
    EXPECT_EQ(nlohmann::json::parse(eftest::readText(file))["vibration"], false);
}

}  // namespace
