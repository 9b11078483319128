// Controller files: a full description read back, the faults a file can have, and the example files.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/animation/AnimatorControllerFile.h"
#include "platform/animation/StateHookRegistry.h"
#include "tests/support/FailureText.h"
#include "tests/support/TempFolder.h"

namespace {

// Feeds JSON text and files to the animator controller loader and checks both outcomes: the
// controller built from a good description and the one-line error given for a bad one. One long
// description covers the sections together, while a table of small texts pins down the error
// wording and the path to the place at fault. The remaining tests cover the optional registry of
// hook types, loading from disk, and the example files in the data folder.
const char* const kCharacter = R"({
  "parameters": [
    {"name": "Speed", "type": "float", "default": 0.5},
    {"name": "MovingStop", "type": "bool", "default": true},
    {"name": "Kind", "type": "int", "default": 2},
    {"name": "Strike", "type": "trigger"}
  ],
  "clips": [
    {"name": "Walk", "duration": 1.0, "loop": true,
     "tracks": [{"path": "Arm/Hand", "property": "rotation",
                 "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [0, 90, 0]}]}],
     "events": [{"time": 0.5, "operation": "Step", "argument": 3},
                {"time": 0.25, "operation": "Dust", "argument": 0.5},
                {"time": 0.75, "operation": "Say", "argument": "hi"},
                {"time": 1.0, "operation": "Bare"}]}
  ],
  "states": [
    {"name": "Idle", "transitions": [
      {"to": "Walk", "conditions": [{"parameter": "Speed", "is": "greater", "value": 0.1},
                                    {"parameter": "MovingStop", "is": "false"}]}]},
    {"name": "Walk", "clip": "Walk", "hooks": ["Recorder"], "transitions": [
      {"to": "Idle", "exitTime": 0.9, "conditions": [{"parameter": "Kind", "is": "notEquals", "value": 2}]}]}
  ],
  "anyStateTransitions": [{"to": "Walk", "conditions": [{"parameter": "Strike", "is": "set"}]}],
  "defaultState": "Walk"
})";

// The parameter defaults are nonzero and the default state is the second one, so a loader that
// ignored these fields and left zeros would fail here.
TEST(AnimatorControllerFile, ReadsEverySection) {
    const auto result = ef::parseAnimatorController(kCharacter, "data/controllers/Character.controller.json");
    ASSERT_TRUE(result.ok()) << eftest::failureOf(result);
    const ef::AnimatorController& c = *result.value();
    // The text holds no name of its own. The name comes from the path, without the folder and the
    // ".controller.json" ending.
    EXPECT_EQ(c.name(), "Character");

    ASSERT_EQ(c.parameters().size(), 4u);
    EXPECT_FLOAT_EQ(c.findParameter("Speed")->floatValue, 0.5f);
    EXPECT_TRUE(c.findParameter("MovingStop")->boolValue);
    EXPECT_EQ(c.findParameter("Kind")->intValue, 2);
    EXPECT_EQ(c.findParameter("Strike")->type, ef::ParameterType::Trigger);

    const ef::AnimationClip* walk = c.findClip("Walk");
    ASSERT_NE(walk, nullptr);
    EXPECT_TRUE(walk->loops());
    ASSERT_EQ(walk->tracks().size(), 1u);
    EXPECT_EQ(walk->tracks()[0].path, "Arm/Hand");
    EXPECT_EQ(walk->tracks()[0].property, ef::TrackProperty::Rotation);
    // The keys turn from 0 degrees at 0 s to 90 degrees at 0.5 s, so 0.25 s is halfway and gives
    // 45 degrees about y. The tolerance leaves room for the conversion to a rotation and back.
    EXPECT_NEAR(ef::eulerFromRotation(walk->tracks()[0].sampleRotation(0.25f)).y, 45.0f, 1e-2f);
    ASSERT_EQ(walk->events().size(), 4u);  // in time order
    // The file lists "Step" at 0.5 s before "Dust" at 0.25 s, so sorting puts "Dust" at index 0
    // and "Step" at index 1. Each argument keeps the type it had in the JSON: 0.5 a float, 3 an
    // int, "hi" a string. "Bare" gives none and ends up with an empty argument.
    EXPECT_EQ(walk->events()[0].argument, ef::OperationArgument(0.5f));
    EXPECT_EQ(walk->events()[1].argument, ef::OperationArgument(3));
    EXPECT_EQ(walk->events()[2].argument, ef::OperationArgument(std::string("hi")));
    EXPECT_EQ(walk->events()[3].argument, ef::OperationArgument());

    ASSERT_EQ(c.states().size(), 2u);
    // The default state is stored as an index into states(), not as a name.
    EXPECT_EQ(c.states()[c.defaultState()].name, "Walk");
    // A state without a "clip" entry is valid and has a null clip, so code that plays states must
    // allow for that.
    EXPECT_EQ(c.states()[0].clip, nullptr);
    EXPECT_EQ(c.states()[1].hooks, (std::vector<std::string>{"Recorder"}));
    // "Idle" names "Walk" before "Walk" is declared, and the target still becomes index 1, so a
    // transition may point forward in the file.
    const ef::StateTransition& toWalk = c.states()[0].transitions.at(0);
    EXPECT_EQ(toWalk.to, 1u);
    // A missing exitTime stays an empty optional, which keeps it distinct from an exit time of 0.
    EXPECT_FALSE(toWalk.exitTime.has_value());
    ASSERT_EQ(toWalk.conditions.size(), 2u);
    EXPECT_EQ(toWalk.conditions[0].kind, ef::ConditionKind::Greater);
    EXPECT_FLOAT_EQ(toWalk.conditions[0].threshold, 0.1f);
    EXPECT_EQ(toWalk.conditions[1].kind, ef::ConditionKind::IsFalse);
    const ef::StateTransition& toIdle = c.states()[1].transitions.at(0);
    // Comparing the optional itself with 0.9f makes an empty one fail the check instead of being
    // dereferenced.
    EXPECT_EQ(toIdle.exitTime, 0.9f);
    // "Kind" is an int parameter, so its comparison value is read from intThreshold, while the
    // float "Speed" above uses threshold.
    EXPECT_EQ(toIdle.conditions.at(0).intThreshold, 2);
    ASSERT_EQ(c.anyStateTransitions().size(), 1u);
    EXPECT_EQ(c.anyStateTransitions()[0].conditions.at(0).kind, ef::ConditionKind::IsSet);
}

// One faulty description and the error it must cause. The message starts with the path of the
// offending value, with indices counted from zero, as in clips[0].tracks[0].keys[1].time, followed
// by a colon and the reason.
struct FaultCase {
    const char* text;
    const char* message;  // what the error must say, after the file name
};

TEST(AnimatorControllerFile, RefusesFaultsNamingTheFileThePlaceAndWhatWasExpected) {
    // The key in the first row holds a real newline and control character 7 once the JSON escapes
    // are read, and the message must print them as \n and \x07 to stay on one line. The track with
    // property "size" also has no keys, yet the property is what gets reported. Keys out of time
    // order are refused, although events in any order are accepted and sorted. The argument
    // 4294967296 is 2 to the power 32, too large for any 32-bit integer, and is refused rather
    // than wrapped.
    const FaultCase cases[] = {
        {R"({"st\nates\u0007": []})", R"(st\nates\x07: unexpected key)"},
        {R"([])", "(top level): expected an object"},
        {R"({"stats": []})", "stats: unexpected key"},
        {R"({"parameters": [{"name": "Speed", "type": "double"}]})",
         "parameters[0].type: expected \"float\", \"bool\", \"int\" or \"trigger\""},
        {R"({"parameters": [{"type": "float"}]})", "parameters[0].name: missing"},
        {R"({"parameters": [{"name": "Go", "type": "trigger", "default": true}]})",
         "parameters[0].default: a trigger has no default"},
        {R"({"parameters": [{"name": "On", "type": "bool", "default": 1}]})",
         "parameters[0].default: expected true or false"},
        {R"({"parameters": [{"name": "N", "type": "int", "default": 1.5}]})",
         "parameters[0].default: expected a whole number"},
        {R"({"parameters": [{"name": "A", "type": "float"}, {"name": "A", "type": "bool"}]})",
         "parameters[1].name: a parameter of this name is already declared"},
        {R"({"clips": [{"name": "C", "duration": 0}]})", "clips[0].duration: expected a duration above 0"},
        {R"({"clips": [{"name": "C", "duration": 1, "tracks": [{"property": "size", "keys": []}]}]})",
         "clips[0].tracks[0].property: expected \"position\", \"rotation\" or \"scale\""},
        {R"({"clips": [{"name": "C", "duration": 1, "tracks": [{"property": "scale", "keys": []}]}]})",
         "clips[0].tracks[0].keys: expected at least one key"},
        {R"({"clips": [{"name": "C", "duration": 1, "tracks": [{"property": "scale",
             "keys": [{"time": 2, "value": [1, 1, 1]}]}]}]})",
         "clips[0].tracks[0].keys[0].time: expected a time within the clip, 0 to 1 seconds"},
        {R"({"clips": [{"name": "C", "duration": 1, "tracks": [{"property": "scale",
             "keys": [{"time": 0.5, "value": [1, 1, 1]}, {"time": 0.2, "value": [1, 1, 1]}]}]}]})",
         "clips[0].tracks[0].keys[1].time: expected keys in ascending time"},
        {R"({"clips": [{"name": "C", "duration": 1, "tracks": [{"property": "scale",
             "keys": [{"time": 0, "value": [1, 1]}]}]}]})",
         "clips[0].tracks[0].keys[0].value: expected an array of three numbers"},
        {R"({"clips": [{"name": "C", "duration": 1, "events": [{"time": 0.5, "operation": "Hit", "argument": [1]}]}]})",
         "clips[0].events[0].argument: expected a number, true or false, or a string"},
        {R"({"clips": [{"name": "C", "duration": 1, "events": [{"time": 0, "operation": "Hit", "argument": 4294967296}]}]})",
         "clips[0].events[0].argument: expected a whole number that fits 32 bits"},
        {R"({"states": [{"name": "A", "clip": "Nope"}]})", "states[0].clip: no clip named \"Nope\""},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})",
         "states[1].name: a state of this name is already declared"},
        {R"({"states": [{"name": "A", "transitions": [{"to": "B"}]}]})",
         "states[0].transitions[0].to: no state named \"B\""},
        {R"({"states": [{"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "X", "is": "true"}]}]}]})",
         "states[0].transitions[0].conditions[0].parameter: no parameter named \"X\""},
        {R"({"parameters": [{"name": "On", "type": "bool"}],
             "states": [{"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "On", "is": "greater", "value": 1}]}]}]})",
         "states[0].transitions[0].conditions[0].is: a bool parameter is tested with \"true\" or \"false\""},
        {R"({"parameters": [{"name": "N", "type": "int"}],
             "states": [{"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "N", "is": "equals", "value": 1.5}]}]}]})",
         "states[0].transitions[0].conditions[0].value: an int parameter is compared with a whole number"},
        {R"({"parameters": [{"name": "S", "type": "float"}],
             "states": [{"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "S", "is": "greater"}]}]}]})",
         "states[0].transitions[0].conditions[0].value: missing"},
        {R"({"states": [{"name": "A", "transitions": [{"to": "A", "exitTime": -1}]}]})",
         "states[0].transitions[0].exitTime: expected a normalized time of 0 or more"},
        {R"({"states": [{"name": "A"}], "anyStateTransitions": [{"to": "Z"}]})",
         "anyStateTransitions[0].to: no state named \"Z\""},
        {R"({"states": [{"name": "A"}], "defaultState": "B"})", "defaultState: no state named \"B\""},
    };
    for (const FaultCase& c : cases) {
        const auto result = ef::parseAnimatorController(c.text, "bad.controller.json");
        // This has to be an assertion, because error() below needs a failed result. A faulty text
        // that is accepted therefore ends the test, and later rows do not run.
        ASSERT_FALSE(result.ok()) << c.text;
        // The expected text is searched for within the line, so the error may have more text
        // before or after it. The file name and the path must still stand directly next to each
        // other.
        EXPECT_NE(result.error().line().find(std::string("bad.controller.json: ") + c.message),
                  std::string::npos)
            << "error: " << result.error().line() << "\nwanted: " << c.message;
        EXPECT_EQ(result.error().line().find('\n'), std::string::npos)
            << "one line: " << eftest::failureOf(result);
    }
}

// Hook names are checked only when a registry is passed. "Known" is registered and passes, so the
// error points at hooks[1]; the same text without a registry loads, unknown name included.
TEST(AnimatorControllerFile, WithARegistryEveryHookTypeMustBeKnown) {
    const char* text = R"({"states": [{"name": "A", "hooks": ["Known", "Unknown"]}]})";
    ef::StateHookRegistry hooks;
    hooks.add<ef::StateHook>("Known");
    const auto checked = ef::parseAnimatorController(text, "h.controller.json", &hooks);
    EXPECT_NE(checked.error().line().find(
                  "h.controller.json: states[0].hooks[1]: no state hook type named \"Unknown\""),
              std::string::npos)
        << eftest::failureOf(checked);
    EXPECT_TRUE(ef::parseAnimatorController(text, "h.controller.json").ok());
}

TEST(AnimatorControllerFile, LoadsFromTheControllersFolderAndNamesAMissingFile) {
    const eftest::TempFolder scratch;
    const std::filesystem::path& dir = scratch.path();
    std::filesystem::create_directories(dir / "controllers");
    const auto path = ef::animatorControllerPath(dir, "Door");
    EXPECT_EQ(path, dir / "controllers" / "Door.controller.json");
    // The stream is a temporary that is destroyed at the end of this statement, so the file is
    // written out and closed before the loader opens it.
    std::ofstream(path) << R"({"clips": [{"name": "Open", "duration": 0.5}]})";
    const auto loaded = ef::loadAnimatorController(path);
    ASSERT_TRUE(loaded.ok()) << eftest::failureOf(loaded);
    EXPECT_EQ(loaded.value()->name(), "Door");
    // A file with clips but no states and no default state is valid. Clip players need nothing
    // more than the clips.
    EXPECT_TRUE(loaded.value()->states().empty());

    const auto missing = ef::loadAnimatorController(dir / "controllers" / "Nope.controller.json");
    // A file that cannot be opened comes back as a failed result, just like a fault in the text,
    // so callers have one way to handle both.
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.error().line().find("Nope.controller.json: cannot be opened"), std::string::npos)
        << eftest::failureOf(missing);
    std::filesystem::remove_all(dir);
}

TEST(AnimatorControllerFile, ExampleFilesInTheDataFolderLoad) {
    // The path is built from EDGEFALL_SOURCE_DIR. If the folder does not exist, the directory
    // iterator throws and the test fails.
    const std::filesystem::path folder = std::filesystem::path(EDGEFALL_SOURCE_DIR) / "data" / "controllers";
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (!entry.path().string().ends_with(".controller.json")) continue;
        ++files;
        const auto result = ef::loadAnimatorController(entry.path());
        // An expectation rather than an assertion, so one run reports every example file that does
        // not load.
        EXPECT_TRUE(result.ok()) << eftest::failureOf(result);
    }
    // Without this count the test would pass with nothing checked if the folder held no controller
    // files.
    EXPECT_GT(files, 0);
}

}  // namespace
