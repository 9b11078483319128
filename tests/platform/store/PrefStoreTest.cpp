// The preference store: defaults, types, the file format, saving at frame end, damaged files.

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <memory>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/store/DurableWriter.h"
#include "platform/store/PrefStore.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Checks how integers and strings set in memory become prefs.json and return in a later run, with
// a fresh temporary folder and World for each test. The store starts unopened, so a test can first
// plant a file or set values. Changes reach the DurableWriter by a frame end, by save() or
// waitUntilSaved(), or when the world is destroyed. reopen() replaces the world, after which the
// member `store` refers to a destroyed object and only the returned reference may be used. Members
// initialize in order: `file` needs `folder`, and `store` needs `world`.
struct PrefStoreTest : ::testing::Test {
    eftest::TempFolder folder;
    fs::path file = folder.path() / "prefs.json";
    std::unique_ptr<ef::World> world = std::make_unique<ef::World>();
    ef::PrefStore& store = world->module<ef::PrefStore>();

    // Waits until the writer has made every write handed to it.
    void waitForWrites() { world->module<ef::DurableWriter>().finish(); }

    // The store as a new run would see it: a new world opening the same folder.
    ef::PrefStore& reopen() {
        // The assignment destroys the old world, which writes its unsaved changes and gives up its
        // lock on the folder. Opening must therefore come after this line, or the fresh store
        // would compete with the old one and could miss its last values.
        world = std::make_unique<ef::World>();
        ef::PrefStore& fresh = world->module<ef::PrefStore>();
        // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and
        // cannot be used in a function that returns a reference.
        EXPECT_TRUE(fresh.open(folder.path()));
        return fresh;
    }
};

TEST_F(PrefStoreTest, AbsentKeysReadAsDefaultsAndIntegersAndStringsNeverMix) {
    EXPECT_EQ(store.getInt("LevelNumber"), 0);
    EXPECT_EQ(store.getInt("Rated", 1), 1);
    EXPECT_EQ(store.getString("OffLineStartTime"), "");
    EXPECT_EQ(store.getString("OffLineStartTime", "never"), "never");
    EXPECT_FALSE(store.hasKey("OffLineStartTime"));

    store.setInt("Rated", 0);
    EXPECT_EQ(store.getInt("Rated", 1), 0) << "a stored 0 is not the default";
    // One key can hold an integer and a string at once. After both sets, "Same" reads as 5 through
    // getInt and as "five" through getString; neither set replaces the other's value.
    store.setInt("Same", 5);
    EXPECT_EQ(store.getString("Same", "none"), "none") << "an integer is not a string";
    store.setString("Same", "five");
    EXPECT_EQ(store.getInt("Same", -1), 5);
    EXPECT_EQ(store.getString("Same"), "five");
    store.setString("Text", "");
    EXPECT_TRUE(store.hasKey("Text")) << "an empty string is a value";
    // hasKey is true for a key of either kind, so it does not promise that getInt finds a value:
    // "Text" holds only a string, and the integer read falls back to 7.
    EXPECT_EQ(store.getInt("Text", 7), 7);
    EXPECT_FALSE(store.hasKey("text")) << "keys are case-sensitive";
    EXPECT_FALSE(store.save()) << "an unopened store has nowhere to save";
    EXPECT_FALSE(store.waitUntilSaved());
}

TEST_F(PrefStoreTest, SaveWritesTheTwoMemberFormatAndLoadsBackEveryValue) {
    ASSERT_TRUE(store.open(folder.path()));
    EXPECT_FALSE(fs::exists(file)) << "opening a fresh store writes nothing";
    store.setInt("RoundNumber", 1);
    store.setInt("Round Number", 0);
    store.setInt("Min", INT_MIN);
    store.setInt("Max", INT_MAX);
    store.setInt("Both", 3);
    store.setString("Both", "three");
    store.setString("Empty", "");
    store.setString("Unicode", "Grüße, 日本語 ✓ 🙂 \"quoted\" \\ back\nline");
    store.setString("Ключ ✓", "value under a unicode key");
    // save() succeeds once the content is handed over, before the file is sure to exist. Only
    // waitUntilSaved() makes it correct to read the file below.
    ASSERT_TRUE(store.save());
    EXPECT_FALSE(store.hasUnsavedChanges()) << "handed to the writer";
    ASSERT_TRUE(store.waitUntilSaved());
    EXPECT_FALSE(fs::exists(folder.path() / "prefs.json.tmp"));

    const auto json = nlohmann::json::parse(eftest::readText(file));
    ASSERT_TRUE(json.is_object());
    EXPECT_EQ(json.size(), 2u);
    EXPECT_EQ(json["ints"]["RoundNumber"], 1);
    EXPECT_EQ(json["ints"]["Both"], 3);
    EXPECT_EQ(json["strings"]["Both"], "three");
    // Nine sets give five integers and four strings, because "Both" is counted once in each
    // member. "RoundNumber" and "Round Number" also count separately: the space is part of the
    // key.
    EXPECT_EQ(json["ints"].size(), 5u);
    EXPECT_EQ(json["strings"].size(), 4u);

    ef::PrefStore& loaded = reopen();
    EXPECT_EQ(loaded.getInt("RoundNumber"), 1);
    // The default of 9 tells a stored 0 from a key that was lost; with the usual default of 0 both
    // would look alike.
    EXPECT_EQ(loaded.getInt("Round Number", 9), 0);
    EXPECT_EQ(loaded.getInt("Min"), INT_MIN);
    EXPECT_EQ(loaded.getInt("Max"), INT_MAX);
    EXPECT_EQ(loaded.getInt("Both"), 3);
    EXPECT_EQ(loaded.getString("Both"), "three");
    EXPECT_TRUE(loaded.hasKey("Empty"));
    EXPECT_EQ(loaded.getString("Empty", "x"), "");
    EXPECT_EQ(loaded.getString("Unicode"), "Grüße, 日本語 ✓ 🙂 \"quoted\" \\ back\nline");
    EXPECT_EQ(loaded.getString("Ключ ✓"), "value under a unicode key");
    EXPECT_FALSE(loaded.hasUnsavedChanges());
}

TEST_F(PrefStoreTest, ChangesAreWrittenAtTheEndOfTheFrameThatMadeThem) {
    ASSERT_TRUE(store.open(folder.path()));
    world->step();
    waitForWrites();
    EXPECT_FALSE(fs::exists(file)) << "a frame without changes writes nothing";
    store.setInt("TotalCoins", 40);
    EXPECT_TRUE(store.hasUnsavedChanges());
    world->step();
    EXPECT_FALSE(store.hasUnsavedChanges());
    waitForWrites();
    EXPECT_EQ(nlohmann::json::parse(eftest::readText(file))["ints"]["TotalCoins"], 40);

    // With the file gone, a write of any kind would bring it back, so its absence after the next
    // frame proves that setting an equal value left the store unchanged.
    fs::remove(file);
    store.setInt("TotalCoins", 40);  // the same value is no change
    world->step();
    waitForWrites();
    EXPECT_FALSE(fs::exists(file));
    store.setString("OffLineStartTime", "2026-12-23 05:32:03");
    world->step();
    // No waitForWrites() is needed here: reopen() destroys the old world first, and the pending
    // write is complete before the fresh store reads the file.
    EXPECT_EQ(reopen().getString("OffLineStartTime"), "2026-12-23 05:32:03");
}

TEST_F(PrefStoreTest, AFailedWriteKeepsThePreviousFileAndTheChangesUnsaved) {
    ASSERT_TRUE(store.open(folder.path()));
    store.setInt("LevelNumber", 1);
    ASSERT_TRUE(store.waitUntilSaved());
    const std::string before = eftest::readText(file);
    store.setInt("LevelNumber", 2);
    ef::LogCapture log;
    {
        // The new content differs from the old by one digit, so a limit of half the old size stops
        // the write partway. The limit ends with this block, which lets the later write succeed.
        eftest::FileSizeLimit limit(before.size() / 2);  // as a disk that fills up halfway through
        world->step();
        EXPECT_FALSE(store.hasUnsavedChanges()) << "handed to the writer";
        waitForWrites();
    }
    EXPECT_EQ(log.count("saving failed"), 0) << "heard of at the next frame end";
    // This frame end collects the writer's failure and marks the changes unsaved again. It does
    // not also retry them, since they are still unsaved right after it; the retry that succeeds
    // comes when reopen() destroys the world.
    world->step();
    EXPECT_EQ(
        log.count("PrefStore: saving failed: " + file.string() + ".tmp: cannot be written: File too large"),
        1);
    EXPECT_TRUE(store.hasUnsavedChanges()) << "its changes are unsaved again";
    EXPECT_EQ(eftest::readText(file), before) << "the previous file survives";
    EXPECT_FALSE(fs::exists(folder.path() / "prefs.json.tmp"));
    EXPECT_EQ(reopen().getInt("LevelNumber"), 2) << "written when the store goes away";
}

TEST_F(PrefStoreTest, ChangesNotYetSavedAreWrittenWhenTheStoreGoesAway) {
    ASSERT_TRUE(store.open(folder.path()));
    store.setInt("LevelNumber", 12);
    EXPECT_EQ(reopen().getInt("LevelNumber"), 12);
}

TEST_F(PrefStoreTest, ValuesSetBeforeOpeningWinOverTheFileAndAreSaved) {
    eftest::writeText(file, R"({"ints": {"A": 1, "B": 2}, "strings": {"S": "file"}})");
    // Set while the store has no file, this value must survive the merge on opening: B stays 20
    // instead of the file's 2, while A and S are taken from the file.
    store.setInt("B", 20);
    ASSERT_TRUE(store.open(folder.path()));
    EXPECT_EQ(store.getInt("A"), 1);
    EXPECT_EQ(store.getInt("B"), 20);
    EXPECT_EQ(store.getString("S"), "file");
    world->step();
    EXPECT_EQ(reopen().getInt("B"), 20);
}

TEST_F(PrefStoreTest, DamagedFileIsMovedAsideWithAWarningAndTheStoreStartsFromDefaults) {
    struct Case {
        std::string contents;
        std::string place;  // what the warning must say
    };
    // The columns can be checked by hand. The unclosed {"ints": {"A": 1 is 16 characters long, so
    // the error is at column 17, where the input ends. In the nested case the first '[' is at
    // column 19 and is the third level, after two objects; level 16 is at column 32, so the first
    // bracket too deep is at 33. The integers tested are one past each end of the 32-bit range.
    const Case cases[] = {
        {"", "is empty"},
        {R"({"ints": {"A": 1)", "not valid JSON (line 1, column 17: "},
        {R"({"ints": {"TotalCoins": 1e999}})",
         "not valid JSON (line 1, column 25: number overflow parsing '1e999')"},
        {"{\n  \"strings\": {\"A\": -1e400}}", "not valid JSON (line 2, column 20: number overflow"},
        {R"([1, 2])", "expected an object at the top"},
        {R"({"ints": [1]})", "at /ints: expected an object"},
        {R"({"ints": {"A": 1.5}})", "at /ints/A: expected a 32-bit integer"},
        {R"({"ints": {"A": "1"}})", "at /ints/A: expected a 32-bit integer"},
        {R"({"ints": {"A": 2147483648}})", "at /ints/A: expected a 32-bit integer"},
        {R"({"ints": {"A": -2147483649}})", "at /ints/A: expected a 32-bit integer"},
        {R"({"strings": {"S": 3}})", "at /strings/S: expected a string"},
        {R"({"ints": {"line\nbreak\u001b[2J": "1"}})",
         "at /ints/line\\nbreak\\x1b[2J: expected a 32-bit integer"},
        {std::string("\xff\xfe{}", 4), "not valid JSON"},
        {R"({"strings": {"S": )" + std::string(100000, '[') + std::string(100000, ']') + "}}",
         "not valid JSON (line 1, column 33: nested deeper than 16 arrays and objects)"},
        {R"({"strings": {"S": ")" + std::string(std::size_t{17} << 20, 'x') + "\"}}",
         "is longer than 16777216 bytes"},
    };
    int n = 0;
    for (const Case& c : cases) {
        ++n;
        eftest::writeText(file, c.contents);
        ef::LogCapture log;
        // The world being replaced has no unsaved changes, so destroying it cannot overwrite the
        // contents just planted. The capture starts beforehand because the warnings are logged
        // while the file is being opened.
        ef::PrefStore& loaded = reopen();
        // Files set aside by earlier cases stay in the folder, so the suffix rises by one with
        // each case instead of replacing an older copy.
        const fs::path aside = folder.path() / ("prefs.json.damaged-" + std::to_string(n));
        EXPECT_TRUE(log.contains(c.place)) << c.contents;
        EXPECT_TRUE(log.contains(file.string())) << "the warning names the file";
        EXPECT_TRUE(log.contains(aside.string())) << "and where it was kept";
        for (const ef::LogEntry& entry : log.entries())
            EXPECT_EQ(entry.message.find('\n'), std::string::npos);
        EXPECT_FALSE(fs::exists(file));
        EXPECT_EQ(eftest::readText(aside), c.contents) << "kept untouched";
        EXPECT_FALSE(loaded.hasKey("A"));
        EXPECT_EQ(loaded.getInt("A", 4), 4);
    }
}

TEST_F(PrefStoreTest, UnreadableStoreFileIsMovedAsideToo) {
    fs::create_directory(file);  // a folder where the file should be
    ef::LogCapture log;
    ef::PrefStore& loaded = reopen();
    EXPECT_TRUE(log.contains("is not a regular file"));
    EXPECT_TRUE(fs::is_directory(folder.path() / "prefs.json.damaged-1"));
    // Moving the folder aside frees the name prefs.json, so an ordinary save can create the file
    // there again.
    loaded.setInt("A", 1);
    EXPECT_TRUE(loaded.waitUntilSaved());
}

TEST_F(PrefStoreTest, AnAcceptableFileLoadsWithoutWarnings) {
    // Absent members are empty; members of other names are left alone.
    eftest::writeText(file, R"({"ints": {"A": -3}, "version": 2})");
    ef::LogCapture log;
    ef::PrefStore& loaded = reopen();
    EXPECT_TRUE(log.entries().empty());
    EXPECT_EQ(loaded.getInt("A"), -3);
    EXPECT_FALSE(fs::exists(folder.path() / "prefs.json.damaged-1"));
}

TEST_F(PrefStoreTest, LeftoverTemporaryFileIsIgnoredAndRemoved) {
    eftest::writeText(file, R"({"ints": {"A": 1}, "strings": {}})");
    // The leftover is cut off and holds a different value. Reading 1 shows that the complete file
    // was used, not the temporary one.
    eftest::writeText(folder.path() / "prefs.json.tmp", R"({"ints": {"A": 2)");
    EXPECT_EQ(reopen().getInt("A"), 1);
    EXPECT_FALSE(fs::exists(folder.path() / "prefs.json.tmp"));
}

TEST_F(PrefStoreTest, InvalidUtf8IsReportedAndSavedAsReplacementCharacters) {
    ASSERT_TRUE(store.open(folder.path()));
    ef::LogCapture log;
    // The literal is split because a \x escape takes every hex digit that follows, and 'b' is one:
    // written together, \xffb would be a single value too large for a char.
    store.setString("Bad", std::string("a\xff"
                                       "b"));
    EXPECT_TRUE(log.contains("not valid UTF-8"));
    ASSERT_TRUE(store.waitUntilSaved());
    EXPECT_EQ(reopen().getString("Bad"),
              "a\xEF\xBF\xBD"
              "b");
}

TEST_F(PrefStoreTest, FolderThatCannotBeCreatedKeepsTheStoreInMemory) {
    // A regular file cannot have folders below it, so creating the data folder fails whatever the
    // user's permissions are.
    eftest::writeText(folder.path() / "plain-file", "x");
    ef::LogCapture log;
    EXPECT_FALSE(store.open(folder.path() / "plain-file" / "data"));
    EXPECT_TRUE(log.contains("plain-file"));
    EXPECT_FALSE(store.isOpen());
    store.setInt("A", 1);
    EXPECT_EQ(store.getInt("A"), 1);
}

}  // namespace
