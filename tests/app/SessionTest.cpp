// Sessions: a recorded run replays into a fresh world bit for bit; losing focus or minimising pauses the
// application and stops simulated time; headless runs stop at their limits.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cmath>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "app/HeadlessRun.h"
#include "app/Session.h"
#include "app/StateReport.h"
#include "app/desktop/SdlInput.h"
#include "platform/app/LocalTime.h"
#include "platform/app/SteadyTime.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/support/FailureText.h"
#include "tests/support/TempFolder.h"

namespace {

using edgefall::AppEvent;
using edgefall::Session;

// Reads everything a frame's input carries, so any difference in a replay shows in its state: the stick
// pushes a rigid ball that rolls and bumps into the others on a floor.
class Walker : public ef::ComponentOf<Walker> {
public:
    static void describe(ef::TypeBuilder<Walker>& t) { t.name("Walker"); }
    float push = 6.0f;  // newtons at full stick
    int strikes = 0;
    int pauses = 0;
    // The time fields end up in the state that the replay test compares for equality, so a replay
    // passes only if it shows components the local time the recorded run saw, not the time of the
    // replay.
    std::int64_t createdAt = 0;  // local clock, seconds since 0001-01-01
    std::int64_t pausedAt = 0;
    ef::Vec2 lastPress{0.0f};
    void onCreate() override { createdAt = ef::local_clock::now().secondsSinceEpoch(); }
    void onFixedUpdate(float /*stepSeconds*/) override {
        // Stick x pushes along world x and stick y along world z. The force is added once per
        // fixed step, so both the input and the number of steps in a frame affect the ball's
        // velocity.
        const ef::Vec2 axes = world().input().moveAxes();
        entity().getComponent<ef::Rigidbody>()->addForce(ef::Vec3(axes.x, 0.0f, axes.y) * push);
    }
    void onUpdate(float frameSeconds) override {
        if (world().input().buttonPressedThisFrame("strike")) ++strikes;
        // The position is kept only on the frame the press begins, so a press seen one frame early
        // or late leaves a different value behind.
        if (world().input().pointerPressedThisFrame()) lastPress = world().input().pointerPosition();
        // The turn grows with the frame's length and builds on the previous rotation, so a wrong
        // frame length anywhere in a replay stays visible in the final quaternion.
        transform().setRotation(ef::rotationFromEuler({0.0f, 40.0f * frameSeconds, 0.0f}) *
                                transform().rotation());
    }
    void onApplicationPause(bool paused) override {
        // Resuming is ignored: pauses counts only the starts of pauses, and pausedAt keeps the
        // time of the latest one.
        if (!paused) return;
        ++pauses;
        pausedAt = ef::local_clock::now().secondsSinceEpoch();
    }
};

// Must run on each new world before a session loads "arena", because the scene is registered per
// world.
void registerArena(ef::World& world) {
    world.scenes().add("arena", [](ef::World& w) {
        auto& floor = w.createEntity("Floor");
        floor.transform().setPosition({0.0f, -0.5f, 0.0f});
        floor.addComponent<ef::BoxCollider>().setSize({20.0f, 1.0f, 20.0f});
        for (int i = 0; i < 3; ++i) {
            auto& e = w.createEntity("Walker " + std::to_string(i));
            // Centres 1.1 apart with radius 0.5 leave the balls 0.1 clear of each other sideways.
            // Their undersides start at heights 0, 0.3 and 0.6, so two of them drop first.
            e.transform().setPosition(
                {1.1f * static_cast<float>(i), 0.5f + 0.3f * static_cast<float>(i), 0.0f});
            e.addComponent<ef::SphereCollider>().setRadius(0.5f);
            e.addComponent<ef::Rigidbody>().setMass(1.0f + static_cast<float>(i));
            // The pushes are 4, 7 and 10 for masses 1, 2 and 3, so the same full stick accelerates
            // the balls by about 4, 3.5 and 3.3. The unequal rates close the gaps between them and
            // make them collide.
            e.addComponent<Walker>().push = 4.0f + 3.0f * static_cast<float>(i);
        }
        return true;
    });
}

SDL_Event windowEvent(Uint8 kind) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = kind;
    return event;
}

// What the window would say, through the same translation the desktop runner uses.
void send(Session& session, const SDL_Event& event) {
    // An event without a translation fails here before it is dereferenced. The assertion returns
    // from this helper only, so the calling test carries on.
    const auto app = edgefall::appEventOf(event);
    ASSERT_TRUE(app);
    session.handle(*app);
}

// A varied live input for frame `i`.
ef::InputState liveInput(int i) {
    ef::InputState s;
    s.moveAxes = {std::sin(0.37f * static_cast<float>(i)), std::cos(0.11f * static_cast<float>(i))};
    // Toggles every seven frames: up for 0 to 6, held for 7 to 13, and so on. The position below
    // moves every frame, so it tells which frame a press was taken from.
    s.pointerHeld = (i / 7) % 2 == 1;
    s.pointerPosition = {10.0f + 3.3f * static_cast<float>(i), 900.0f - 1.7f * static_cast<float>(i)};
    // Held for two frames in every thirteen (0 and 1, 13 and 14), so strikes counts right only if
    // a held button is told apart from a new press.
    s.buttons["strike"] = i % 13 < 2;
    return s;
}

float liveFrameLength(int i) {
    // Lengths swing between about 12.7 and 20.7 milliseconds, so a replay has to use the recorded
    // length of each frame; an even 1/60 would end in another state.
    return 1.0f / 60.0f + 0.004f * std::sin(static_cast<float>(i));
}

struct Recorded {
    edgefall::InputTimeline timeline;
    nlohmann::json state;
};

// Adds to the report what it may not show: each Walker's own fields, its velocity and the number
// of fixed steps. The tests index the rows by position: entry 1 is pauses and entry 10 is the x
// velocity.
nlohmann::json stateOf(ef::World& world) {
    nlohmann::json state = edgefall::StateReport{}.snapshot(world);
    nlohmann::json walkers = nlohmann::json::array();
    for (const auto& root : world.roots()) {
        const Walker* w = root->getComponent<Walker>();
        // The floor is a root without a Walker. Skipping it makes row 0 the first ball rather than
        // the floor.
        if (!w) continue;
        const ef::Quat q = root->transform().rotation();
        const ef::Vec3 v = root->getComponent<ef::Rigidbody>()->velocity();
        walkers.push_back({w->strikes, w->pauses, w->createdAt, w->pausedAt, w->lastPress.x, w->lastPress.y,
                           q.x, q.y, q.z, q.w, v.x, v.y, v.z});
    }
    state["walkers"] = walkers;
    state["fixed_steps"] = world.clock().fixedStepCount();
    return state;
}

Recorded recordARun() {
    ef::World world;
    registerArena(world);
    Session session(world);
    // Recording is switched on before the scene loads, so that loading, including the clock read
    // in Walker's onCreate, already belongs to the recorded run.
    session.startRecording();
    EXPECT_TRUE(session.loadStartScene("arena"));
    for (int i = 0; i < 240; ++i) {
        // The events arrive before advance, so frames 100 to 104 are refused and 105 runs again.
        // The inputs of those five frames are dropped, not delayed: frame 105 gets its own input.
        if (i == 100) send(session, windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
        if (i == 105) send(session, windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
        session.advance(liveInput(i), liveFrameLength(i));
    }
    return {session.recording(), stateOf(world)};
}

nlohmann::json replay(const edgefall::InputTimeline& timeline) {
    ef::World world;
    registerArena(world);
    Session session(world);
    session.startReplay(timeline);
    // The argument names a scene that registerArena never adds, so loading works only if the
    // session prefers the name held in the timeline.
    EXPECT_TRUE(session.loadStartScene(session.startScene("not this one")));
    ef::InputState ignored;
    ignored.moveAxes = {1.0f, 1.0f};  // the live input a replay must not see
    while (!session.finished()) {
        // The 0.5 is a decoy like the stick input: the recorded lengths must win. A refused frame
        // ends the loop, so a replay stuck in a pause fails the comparison instead of spinning
        // forever. No window events are sent here, so the recorded pause has to come from the
        // timeline.
        if (!session.advance(ignored, 0.5f)) break;
    }
    return stateOf(world);
}

TEST(Session, ReplayOfARecordingReproducesItsFinalStateExactly) {
    const Recorded recorded = recordARun();
    EXPECT_EQ(recorded.timeline.frameCount(), 235u) << "five frames were lost to the pause";
    EXPECT_EQ(recorded.state["walkers"][0][1], 1) << "the pause reached the components";
    EXPECT_GT(std::abs(recorded.state["walkers"][2][10].get<double>()), 0.01) << "the balls were pushed";

    const eftest::TempFolder scratch;
    const std::string path = (scratch.path() / "replay.txt").string();
    // The timeline goes through a file, so the comparison below also demands that saving and
    // loading keep every number that affects the run exactly.
    ASSERT_EQ(eftest::failureOf(recorded.timeline.save(path)), "");
    const ef::Result<edgefall::InputTimeline> load = edgefall::loadInputTimeline(path);
    ASSERT_EQ(eftest::failureOf(load), "");
    std::filesystem::remove(path);
    EXPECT_EQ(replay(load.value()), recorded.state);

    // The comparison can tell: one frame's stick nudged gives another end state.
    edgefall::InputTimeline nudged = load.value();
    // Frame 50 lies before the pause, so entry and live frame have the same number. For the first
    // ball the nudge is only 0.04 newtons (0.01 times a push of 4), yet it must show in the
    // report's entities.
    nudged.entries[50].input.moveAxes.x += 0.01f;
    EXPECT_NE(replay(nudged)["entities"], recorded.state["entities"]);
}

TEST(Session, LosingFocusOrMinimisingStopsSimulatedTime) {
    ef::World world;
    registerArena(world);
    Session session(world);
    ASSERT_TRUE(session.loadStartScene("arena"));
    session.advance({}, 0.1f);
    const Walker* walker = world.findByName("Walker 0")->getComponent<Walker>();

    struct Step {
        Uint8 event;
        bool paused;  // the application is paused after the event
    };
    // The rows run in order on one session, each starting from the state the last one left. Focus
    // and minimising are tracked apart: after MINIMIZED and FOCUS_LOST, regaining focus is not
    // enough and only RESTORED resumes. The table therefore holds three pauses: the first focus
    // loss, the minimised stretch and the hidden window.
    const Step steps[] = {
        {SDL_WINDOWEVENT_FOCUS_LOST, true},   {SDL_WINDOWEVENT_FOCUS_GAINED, false},
        {SDL_WINDOWEVENT_MINIMIZED, true},    {SDL_WINDOWEVENT_FOCUS_LOST, true},
        {SDL_WINDOWEVENT_FOCUS_GAINED, true},  // still minimised
        {SDL_WINDOWEVENT_RESTORED, false},    {SDL_WINDOWEVENT_HIDDEN, true},
        {SDL_WINDOWEVENT_SHOWN, false},
    };
    int expectedPauses = 0;
    bool wasPaused = false;
    for (const Step& step : steps) {
        SCOPED_TRACE(static_cast<int>(step.event));
        send(session, windowEvent(step.event));
        EXPECT_EQ(world.applicationPaused(), step.paused);
        EXPECT_EQ(session.paused(), step.paused);
        // Only a change from running to paused counts; FOCUS_LOST while already minimised must not
        // call the hook again.
        if (step.paused && !wasPaused) ++expectedPauses;
        wasPaused = step.paused;
        EXPECT_EQ(walker->pauses, expectedPauses) << "the pause hook runs once per pause";
        const double before = world.clock().time();
        const std::uint64_t framesBefore = world.clock().frameCount();
        const bool ran = session.advance({}, 0.1f);
        EXPECT_EQ(ran, !step.paused);
        if (step.paused) {
            EXPECT_EQ(world.clock().time(), before);
            EXPECT_EQ(world.clock().frameCount(), framesBefore);
        } else {
            EXPECT_GT(world.clock().time(), before);
        }
    }

    SDL_Event quit{};
    // The last row left the session running, so the refused frame below is due to quitting and not
    // to a pause.
    quit.type = SDL_QUIT;
    send(session, quit);
    EXPECT_TRUE(world.hasQuit());
    EXPECT_TRUE(session.finished());
    EXPECT_FALSE(session.advance({}, 0.1f));
}

TEST(Session, HeadlessRunsStopAtTheirLimits) {
    struct Case {
        std::vector<std::string> flags;
        // Expected frames at 60 to the simulated second: 1 second gives 60, and a screenshot at 8
        // seconds gives 480, beyond the 300 of the default.
        std::int64_t frames;
    };
    const Case cases[] = {
        {{}, 300},  // five seconds when nothing else ends the run
        {{"--seconds", "1"}, 60},
        {{"--frames", "7"}, 7},
        {{"--screenshot", "x.png", "--at", "8"}, 480},  // long enough for its screenshot
    };
    for (const Case& c : cases) {
        edgefall::RunOptions options;
        options.headless = true;
        // Flags are read as name and value pairs, so each row needs an even number of strings.
        for (std::size_t i = 0; i < c.flags.size(); i += 2) {
            if (c.flags[i] == "--seconds") options.seconds = std::stod(c.flags[i + 1]);
            if (c.flags[i] == "--frames") options.frames = std::stoll(c.flags[i + 1]);
            if (c.flags[i] == "--screenshot") options.screenshotFile = c.flags[i + 1];
            if (c.flags[i] == "--at") options.screenshotAt = std::stod(c.flags[i + 1]);
        }
        // Each case needs its own world, since a finished run leaves the world quit.
        ef::World world;
        registerArena(world);
        Session session(world, edgefall::limitsFor(options, false));
        ASSERT_TRUE(session.loadStartScene("arena"));
        std::string shotAt;
        // Notes the frame at which a picture was asked for instead of drawing one, so the case
        // needs no renderer and this callback writes no x.png.
        const auto shot = [&](ef::World& w, const std::string&) {
            shotAt = std::to_string(w.clock().frameCount());
            return ef::Result<>(ef::Done{});
        };
        const edgefall::HeadlessResult result = edgefall::runHeadless(world, session, options, shot);
        EXPECT_EQ(result.summary.frames, c.frames);
        EXPECT_EQ(result.error, "");
        EXPECT_TRUE(world.hasQuit());
        if (!options.screenshotFile.empty()) {
            EXPECT_EQ(shotAt, "480");
        }
        const nlohmann::json line = nlohmann::json::parse(result.summary.json());
        EXPECT_EQ(line["scene"], "arena");
        EXPECT_EQ(line["frames"], c.frames);
        EXPECT_NEAR(line["sim_seconds"].get<double>(), static_cast<double>(c.frames) / 60.0, 1e-6);
        // Wall time depends on the machine and is not tied to simulated time, so only its sign can
        // be checked.
        EXPECT_GE(line["wall_seconds"].get<double>(), 0.0);
    }
}

TEST(Session, AnUnwatchedRunsClocksFollowItsSimulatedTimeUntilTheSessionEnds) {
    ef::World world;
    registerArena(world);
    std::int64_t localAtStart = 0;
    {
        Session session(world);
        // Called before the scene loads, so the steady clock reads 0 until the first frame. The
        // enclosing block matters too: the session's end is what hands the clocks back.
        session.followSimulatedTime();
        ASSERT_TRUE(session.loadStartScene("arena"));
        localAtStart = ef::local_clock::now().secondsSinceEpoch();
        EXPECT_DOUBLE_EQ(ef::steady_time::now(), 0.0);
        for (int i = 0; i < 150; ++i) session.advance({}, 1.0f / 60.0f);  // 2.5 simulated seconds
        EXPECT_NEAR(ef::steady_time::now(), 2.5, 1e-6);
        EXPECT_EQ(ef::local_clock::now().secondsSinceEpoch(), localAtStart + 2) << "whole simulated seconds";
        // Thirty more frames bring the total to 180, or 3.0 seconds, so the local clock moves on
        // by one more whole second.
        for (int i = 0; i < 30; ++i) session.advance({}, 1.0f / 60.0f);
        EXPECT_EQ(ef::local_clock::now().secondsSinceEpoch(), localAtStart + 3);
    }
    // Back to the system's clocks: the steady one far past a few seconds, the local one moving again.
    EXPECT_GT(ef::steady_time::now(), 10.0);
}

TEST(Session, AGameHeldPausedStillEndsItsRunOnTime) {
    edgefall::RunOptions options;
    options.headless = true;
    ef::World world;
    registerArena(world);
    Session session(world, edgefall::limitsFor(options, false));
    ASSERT_TRUE(session.loadStartScene("arena"));
    session.advance({}, ef::Clock::kHeadlessFrame);
    // Unlike a lost focus, a pause set by the game still lets frames pass while simulated time
    // stands at 1/60 second. The limit therefore has to count frames; waiting for five simulated
    // seconds would never end.
    world.setPausedByGame(true);  // a pause menu nobody closes
    const edgefall::HeadlessResult result = edgefall::runHeadless(world, session, options);
    EXPECT_EQ(result.summary.frames, 300) << "five seconds of frames";
    EXPECT_NEAR(session.simulatedSeconds(), 1.0 / 60.0, 1e-6) << "of which only the first ran the simulation";
}

}  // namespace
