// Input timelines: written and read back bit for bit; damaged files are refused naming the line.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>

#include "app/InputTimeline.h"
#include "platform/core/BitCast.h"
#include "tests/support/FailureText.h"

#include "tests/support/TempFolder.h"
namespace {

using edgefall::InputTimeline;
using edgefall::TimelineEntry;

// In this test process's own scratch folder.
std::string tempPath(const std::string& name) {
    // The static folder is created on the first call and kept until the process ends, so every
    // test here shares it and tells its files apart by name alone.
    static const eftest::TempFolder scratch;
    return (scratch.path() / name).string();
}

// Compares the stored patterns because == calls 0.0 and -0.0 equal and would hide a lost sign,
// while a NaN would differ even from itself.
bool sameBits(float a, float b) {
    return ef::bitCast<std::uint32_t>(a) == ef::bitCast<std::uint32_t>(b);
}

// Builds a timeline in memory, saves it, loads it and compares the two field by field. The values
// are ones that a rounded decimal text or a careless parser would change.
TEST(InputTimeline, RoundTripKeepsEveryBit) {
    InputTimeline timeline;
    timeline.scene = "1";
    timeline.startLocalTime = 63'900'000'000;
    timeline.initialStore = std::string("{\"ints\": {\"Level\": 3}}\n\0\xff", 24);
    timeline.initialSettings = "{\"vibration\": false}";
    timeline.recordedBy = "1.2.3 00ff00ff00ff00ff";
    TimelineEntry frame;
    frame.frameSeconds = 1.0f / 60.0f;
    frame.localTime = 63'900'000'001;
    // The negative zero passes an ordinary == against 0.0, so only sameBits notices if its sign is
    // dropped on the way.
    frame.input.pointerPosition = {0.1f, -0.0f};
    frame.input.pointerHeld = true;
    frame.input.screenSize = {540.0f, 960.0f};
    frame.input.safeArea = {0.0f, 96.25f, 1e-3f, 48.0f};
    // The smallest positive float becomes zero if it is written with a fixed number of decimals or
    // flushed as a denormal.
    frame.input.moveAxes = {std::numeric_limits<float>::denorm_min(), -0.70710677f};
    frame.input.buttons = {{"strike", true}, {"jump", false}};
    frame.input.pointerWentDown = true;  // edges: a click and a key tapped between two frames
    frame.input.pointerWentUp = true;
    frame.input.tapped = {"submit", "strike"};
    timeline.entries.push_back(frame);
    // Pause and resume entries carry only a kind and a local time; the zero length and the default
    // input just fill the aggregate.
    timeline.entries.push_back({TimelineEntry::Kind::Pause, 0.0f, 63'900'000'100, {}});
    timeline.entries.push_back({TimelineEntry::Kind::Resume, 0.0f, 63'900'003'700, {}});
    // push_back copied the first frame, so the variable can be changed for a second one.
    // pointerWentUp stays true while pointerWentDown is cleared, which shows that the two edges
    // are stored apart.
    frame.frameSeconds = 0.0123456789f;
    frame.input.buttons.clear();
    frame.input.pointerWentDown = false;
    frame.input.tapped.clear();
    timeline.entries.push_back(frame);

    const std::string path = tempPath("roundtrip");
    ASSERT_EQ(eftest::failureOf(timeline.save(path)), "");
    const ef::Result<edgefall::InputTimeline> load = edgefall::loadInputTimeline(path);
    // Stops the test on a failed load, because value() is read right after.
    ASSERT_EQ(eftest::failureOf(load), "");
    const InputTimeline& back = load.value();
    EXPECT_EQ(back.scene, "1");
    EXPECT_EQ(back.startLocalTime, timeline.startLocalTime);
    EXPECT_EQ(back.initialStore, timeline.initialStore);
    EXPECT_EQ(back.initialSettings, timeline.initialSettings);
    EXPECT_EQ(back.recordedBy, timeline.recordedBy);
    // The loop below indexes both lists by the same i, so a difference in length must end the test
    // here.
    ASSERT_EQ(back.entries.size(), timeline.entries.size());
    // Of the four entries two are frames; the pause and the resume are not counted.
    EXPECT_EQ(back.frameCount(), 2u);
    for (std::size_t i = 0; i < back.entries.size(); ++i) {
        SCOPED_TRACE(i);
        const TimelineEntry& a = timeline.entries[i];
        const TimelineEntry& b = back.entries[i];
        EXPECT_EQ(a.kind, b.kind);
        EXPECT_EQ(a.localTime, b.localTime);
        if (a.kind != TimelineEntry::Kind::Frame) continue;
        EXPECT_TRUE(sameBits(a.frameSeconds, b.frameSeconds));
        EXPECT_TRUE(sameBits(a.input.pointerPosition.x, b.input.pointerPosition.x));
        EXPECT_TRUE(sameBits(a.input.pointerPosition.y, b.input.pointerPosition.y));
        EXPECT_TRUE(sameBits(a.input.moveAxes.x, b.input.moveAxes.x));
        EXPECT_TRUE(sameBits(a.input.moveAxes.y, b.input.moveAxes.y));
        EXPECT_EQ(a.input.pointerHeld, b.input.pointerHeld);
        EXPECT_EQ(a.input.screenSize, b.input.screenSize);
        EXPECT_EQ(a.input.safeArea, b.input.safeArea);
        EXPECT_EQ(a.input.buttons, b.input.buttons);
        EXPECT_EQ(a.input.pointerWentDown, b.input.pointerWentDown);
        EXPECT_EQ(a.input.pointerWentUp, b.input.pointerWentUp);
        EXPECT_EQ(a.input.tapped, b.input.tapped);
    }
    std::filesystem::remove(path);
}

TEST(InputTimeline, ButtonNamesThatCannotBeWrittenAreRefused) {
    InputTimeline timeline;
    timeline.scene = "1";
    TimelineEntry frame;
    frame.frameSeconds = 0.02f;
    frame.input.buttons = {{"two words", true}};
    timeline.entries.push_back(frame);
    // Spaces separate the fields of a frame line, so a name containing one would read back as two
    // fields. The error has to quote the offending name.
    EXPECT_NE(eftest::failureOf(timeline.save(tempPath("badbutton"))).find("two words"), std::string::npos);
    // Removes the first bad name, so the second refusal can only come from the tapped list.
    timeline.entries.back().input.buttons.clear();
    timeline.entries.back().input.tapped = {"@tap"};  // would read back as an edge
    EXPECT_NE(eftest::failureOf(timeline.save(tempPath("badbutton"))).find("'@tap'"), std::string::npos);
}

// One row of the table: the file's whole content, and two fragments that must both appear in the
// error for it.
struct DamagedCase {
    std::string text;
    std::string where;     // "FILE:LINE"-suffix expected in the message
    std::string expected;  // part of what the message says was expected
};

TEST(InputTimeline, DamagedFilesAreRefusedNamingTheLine) {
    const std::string good = "edgefall-input-timeline 1\nscene 1\nstart 5\nstore -\n";
    // The fields are length, local time, pointer x and y, held flag, screen width and height, then
    // move x and y. 0x1.0ep+9 is 1.0546875 * 512 = 540, and 0x1.ep+9 is 1.875 * 512 = 960. There
    // is no newline at the end, so a case can append button fields to the same line.
    const std::string frame = "frame 0x1.1111111111111p-6 7 0x0p+0 0x0p+0 0 0x1.0ep+9 0x1.ep+9 0x0p+0 0x0p+0";
    const std::vector<DamagedCase> cases = {
        {"", ":1:", "header"},
        {"edgefall-input-timeline 2\nscene 1\nstart 5\n", ":1:", "header"},
        {"edgefall-input-timeline 1\nscenery 1\n", ":2:", "scene"},
        {"edgefall-input-timeline 1\nscene \nstart 5\nstore -\n", ":2:", "'scene NAME'"},
        {"edgefall-input-timeline 1\nscene\nstart 5\nstore -\n", ":2:", "'scene NAME'"},
        {"edgefall-input-timeline 1\nscene 1\n", ":3:", "start"},
        {"edgefall-input-timeline 1\nscene 1\nstart soon\n", ":3:", "start"},
        {"edgefall-input-timeline 1\nscene 1\nstart 5\n", ":4:", "store"},
        {"edgefall-input-timeline 1\nscene 1\nstart 5\nstore 7g\n", ":4:", "hexadecimal"},
        {"edgefall-input-timeline 1\nscene 1\nstart 5\nstore abc\n", ":4:", "hexadecimal"},
        {good + "jump 3\n", ":5:", "'frame', 'pause' or 'resume'"},
        {good + "frame -0x1p-6 7 0 0 0 540 960 0 0\n", ":5:", "frame length above 0 and at most 1 second"},
        {good + "frame 0x0p+0 7 0 0 0 540 960 0 0\n", ":5:", "frame length above 0"},
        {good + frame + "\nframe -0x0p+0 7 0 0 0 540 960 0 0\n", ":6:", "frame length above 0"},
        {good + "frame inf 7 0 0 0 540 960 0 0\n", ":5:", "frame length above 0 and at most 1 second"},
        {good + "frame nan 7 0 0 0 540 960 0 0\n", ":5:", "frame length above 0 and at most 1 second"},
        {good + "frame 0x1p+100 7 0 0 0 540 960 0 0\n", ":5:", "frame length above 0 and at most 1 second"},
        {good + "frame 0x1.000002p+0 7 0 0 0 540 960 0 0\n", ":5:", "at most 1 second"},
        {good + "frame 0x1p-6\n", ":5:", "local time"},
        {good + "frame 0x1p-6 7 1.0 nope 0 540 960 0 0\n", ":5:", "pointer position"},
        {good + "frame 0x1p-6 7 1 1 2 540 960 0 0\n", ":5:", "held flag"},
        {good + "frame 0x1p-6 7 1 1 1 540\n", ":5:", "screen size"},
        {good + "frame 0x1p-6 7 1 1 1 0 960 0 0\n", ":5:", "screen size"},
        {good + "frame 0x1p-6 7 nan 1 1 540 960 0 0\n", ":5:", "pointer position"},
        {good + "frame 0x1p-6 7 1 1 1 540 960 0 inf\n", ":5:", "move axes"},
        {good + "frame 0x1p-6 7 1 1 1 540 960 1e300 0\n", ":5:", "move axes"},
        {good + "frame 0x1p-6 7 1 1 4294967297 540 960 0 0\n", ":5:", "held flag"},
        {good + "frame 0x1p-6 7 1 1 1 540 960 0\n", ":5:", "move axes"},
        {good + frame + " strike=2\n", ":5:", "buttons"},
        {good + frame + " =1\n", ":5:", "buttons"},
        {good + frame + " @tap=\n", ":5:", "after '@tap='"},
        {good + frame + " @left\n", ":5:", "buttons"},
        {good + frame + " @safe=0x0p+0,0x1p+6\n", ":5:", "@safe=LEFT,TOP,RIGHT,BOTTOM"},
        {good + frame + " @safe=0,0,0,0,0\n", ":5:", "@safe=LEFT,TOP,RIGHT,BOTTOM"},
        {good + frame + " @safe=0,inf,0,0\n", ":5:", "@safe=LEFT,TOP,RIGHT,BOTTOM"},
        {good + "settings 7\n", ":5:", "settings file"},
        {good + frame + "\npause\n", ":6:", "'pause LOCALTIME'"},
        {good + frame + "\nresume 3 4\n", ":6:", "'resume LOCALTIME'"},
        {good + "\x1b[2Jjump\a 3\n", ":5:", "got '\\x1b[2Jjump\\x07'"},
    };
    const std::string path = tempPath("damaged");
    for (const DamagedCase& c : cases) {
        SCOPED_TRACE(c.text);
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before it is loaded. Truncating clears the previous case's text from the shared
        // path.
        std::ofstream(path, std::ios::trunc) << c.text;
        const std::string error = eftest::failureOf(edgefall::loadInputTimeline(path));
        // Path and line number must stand directly together, as in FILE:5:, so a right line number
        // elsewhere in the message does not count.
        EXPECT_NE(error.find(path + c.where), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        // Text quoted from a damaged file must arrive escaped, as in the last case, where the raw
        // escape and bell bytes show as \x1b and \x07.
        EXPECT_EQ(error.find_first_of("\n\a\x1b"), std::string::npos) << "one printable line";
    }
    // Counterpart to the refusals: if the shared header or frame were itself invalid, cases could
    // fail for the wrong reason. 0x1p+0 is exactly 1, so the upper limit on frame length is
    // inclusive.
    std::ofstream(path, std::ios::trunc) << good << frame << '\n' << "frame 0x1p+0 7 0 0 0 540 960 0 0\n";
    EXPECT_TRUE(edgefall::loadInputTimeline(path)) << "the good file of the table reads, a whole second too";
    std::filesystem::remove(path);
    // With the file just removed, loading must fail on opening it rather than report an empty
    // file's missing header.
    EXPECT_NE(eftest::failureOf(edgefall::loadInputTimeline(path)).find("cannot open"), std::string::npos);
}

}  // namespace
