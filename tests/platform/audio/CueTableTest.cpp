// The cue table's reader: a full table, and a bad one refused with its file and place.

#include <gtest/gtest.h>

#include <string>

#include "platform/audio/CueTable.h"
#include "tests/support/FailureText.h"

namespace {

// Feeds JSON text straight to parseCueTable, with no files involved; "cues.json" is just the name
// that messages carry. One test reads a full table and checks given values, defaults and the bus
// of a music cue; the other runs a list of bad texts and looks for the expected place and reason
// in each message. Effects and music land in one list of cues, found by name through indexOf,
// which is why a name may not appear in both.
TEST(CueTable, ReadsEffectsMusicAndScenes) {
    const ef::Result<ef::CueTable> read = ef::parseCueTable(R"({
      "effects": {"hit": {"clips": ["a.wav", "b.wav"], "volume": 0.5, "pitch": [0.9, 1.1],
                          "limit": {"plays": 3, "seconds": 0.25}, "cooldown": 0.5, "priority": 2},
                  "plain": {"clips": ["c.wav"]}, "fixed": {"clips": ["d.wav"], "pitch": [1, 1]}},
      "music": {"loop": {"clips": ["m.wav"], "volume": 0.7}},
      "scenes": {"1": "loop"}
    })",
                                                            "cues.json");
    ASSERT_EQ(eftest::failureOf(read), "");
    const ef::CueTable& table = read.value();
    // The cast would turn a negative index into a huge one, so this lookup, like those below,
    // relies on the name being in the text above.
    const ef::Cue& hit = table.cues[static_cast<std::size_t>(table.indexOf("hit"))];
    EXPECT_EQ(hit.clips, (std::vector<std::string>{"a.wav", "b.wav"}));
    EXPECT_FLOAT_EQ(hit.volume, 0.5f);
    EXPECT_FLOAT_EQ(hit.pitchLow, 0.9f);
    EXPECT_FLOAT_EQ(hit.pitchHigh, 1.1f);
    EXPECT_EQ(hit.limit.plays, 3);
    // 0.25 and 0.5 are exact in both float and double, so the strict double comparison holds; a
    // value such as 0.1f would fail it.
    EXPECT_DOUBLE_EQ(hit.limit.seconds, 0.25f);
    EXPECT_DOUBLE_EQ(hit.cooldown, 0.5f);
    EXPECT_EQ(hit.priority, 2);
    const ef::Cue& plain = table.cues[static_cast<std::size_t>(table.indexOf("plain"))];
    EXPECT_EQ(plain.volume, 1.0f);
    EXPECT_EQ(plain.pitchLow, 1.0f);
    EXPECT_EQ(plain.limit.plays, 0) << "no limit unless asked";
    const ef::Cue& fixed = table.cues[static_cast<std::size_t>(table.indexOf("fixed"))];
    EXPECT_EQ(fixed.pitchLow, 1.0f) << "an equal lowest and highest pitch is one fixed pitch";
    EXPECT_EQ(fixed.pitchHigh, 1.0f);
    EXPECT_EQ(table.cues[static_cast<std::size_t>(table.indexOf("loop"))].bus, ef::AudioBus::Music);
    EXPECT_EQ(table.musicFor("1"), "loop");
    EXPECT_EQ(table.musicFor("0"), "") << "a scene without music is silent";
}

TEST(CueTable, ABadTableIsRefusedNamingTheFileAndThePlace) {
    struct Case {
        const char* text;
        // A part of the message, not all of it: some cases include the file name, others start at
        // the path inside the table.
        const char* error;
    };
    // Text that is not JSON is reported by line and column, content that breaks a rule by its
    // path, with list items counted from 0. In the nesting case the object is level 1 and the
    // first bracket, at column 13, is level 2, so level 17 opens at column 28, as expected. For
    // 1e999 the column is where the number begins. A key with a line break is written out as \n,
    // so the message stays on one line.
    const Case cases[] = {
        {"{\n  \"effects\": {,}\n}", "cues.json: line 2, column 15: not valid JSON"},
        {"{\"effects\": [[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]}",
         "cues.json: line 1, column 28: not valid JSON: nested deeper than 16"},
        {"{\"effects\": {\"hit\": {\"clips\": [\"a.wav\"], \"volume\": 1e999}}}",
         "cues.json: line 1, column 52: not valid JSON: number overflow parsing '1e999'"},
        {R"({"eff\nects": {}})", R"(cues.json: /eff\nects: unknown key)"},
        {R"({"effect": {}})", "cues.json: /effect: unknown key"},
        {R"({"effects": {"hit": {}}})", "cues.json: /effects/hit: missing \"clips\""},
        {R"({"effects": {"hit": {"clips": []}}})", "cues.json: /effects/hit/clips: expected a list"},
        {R"({"effects": {"hit": {"clips": ["../x.wav"]}}})",
         "cues.json: /effects/hit/clips/0: a clip is a file name"},
        {R"({"effects": {"hit": {"clips": ["a.wav"], "volume": 2}}})",
         "/effects/hit/volume: expected a number from 0 to 1"},
        {R"({"effects": {"hit": {"clips": ["a.wav"], "pitch": [1.2, 0.9]}}})",
         "/effects/hit/pitch: the highest pitch is below"},
        {R"({"effects": {"hit": {"clips": ["a.wav"], "pitch": [0.1, 1]}}})",
         "/effects/hit/pitch/0: expected a number from 0.25"},
        {R"({"effects": {"hit": {"clips": ["a.wav"], "limit": {"plays": 0, "seconds": 1}}}})",
         "/effects/hit/limit/plays"},
        {R"({"effects": {"hit": {"clips": ["a.wav"], "limit": {"plays": 2}}}})",
         "/effects/hit/limit: expected \"plays\""},
        {R"({"effects": {"hit": {"clips": ["a.wav"], "loud": true}}})", "/effects/hit/loud: unknown key"},
        {R"({"music": {"loop": {"clips": ["m.wav"], "pitch": [1, 1]}}})", "/music/loop/pitch: unknown key"},
        {R"({"effects": {"x": {"clips": ["a.wav"]}}, "music": {"x": {"clips": ["m.wav"]}}})",
         "/music/x: a cue of this name"},
        {R"({"effects": {"hit": {"clips": ["a.wav"]}}, "scenes": {"1": "hit"}})",
         "/scenes/1: \"hit\" is not a cue of \"music\""},
    };
    for (const Case& c : cases) {
        // If a text were accepted, there would be no error message to match, so the search below
        // would fail and print the text.
        const std::string error = eftest::failureOf(ef::parseCueTable(c.text, "cues.json"));
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << "\n  gave: " << error;
    }
}

}  // namespace
