#pragma once
// Pieces shared by the animation tests: a component that takes clip events and a state hook, both
// writing what they receive into a journal.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllerBuilder.h"
#include "platform/core/World.h"
#include "tests/support/FailureText.h"

namespace eftest {

using Journal = std::vector<std::string>;

// Takes the clip events "Hit" (with an int) and "Mark" (without an argument).
class EventReceiver : public ef::ComponentOf<EventReceiver> {
public:
    static void describe(ef::TypeBuilder<EventReceiver>& t) {
        t.name("EventReceiver");
        t.operation("Hit", &EventReceiver::Hit);
        t.operation("Mark", &EventReceiver::Mark);
    }

    Journal* journal = nullptr;
    std::string label = "receiver";
    std::vector<int> hits;
    int marks = 0;

    void Hit(int value) {
        hits.push_back(value);
        note("hit " + std::to_string(value));
    }
    void Mark() {
        ++marks;
        note("mark");
    }

private:
    void note(const std::string& what) {
        if (journal) journal->push_back(label + ":" + what);
    }
};

// Writes "enter <state>" / "exit <state>" for the state the animator is in when called.
class RecordingHook : public ef::StateHook {
public:
    explicit RecordingHook(Journal& journal) : journal_(journal) {}
    void onStateEnter(ef::Animator& a) override { journal_.push_back("enter " + a.currentStateName()); }
    void onStateExit(ef::Animator& a) override { journal_.push_back("exit " + a.currentStateName()); }
    void onStateUpdate(ef::Animator& a, float) override { ++updates[a.currentStateName()]; }

    std::map<std::string, int> updates;

private:
    Journal& journal_;
};

// Registers RecordingHook as "Recorder" in the world's animation system, writing to `journal`.
inline void registerRecorder(ef::World& world, Journal& journal) {
    world.module<ef::AnimationSystem>().stateHooks().add(
        "Recorder", [&journal] { return std::make_unique<RecordingHook>(journal); });
}

// The controller of a builder that must be valid.
inline std::shared_ptr<ef::AnimatorController> built(const ef::AnimatorControllerBuilder& builder) {
    auto result = builder.build();
    EXPECT_TRUE(result.ok()) << eftest::failureOf(result);
    return result.value();
}

}  // namespace eftest
