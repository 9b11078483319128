// The edgefall executable as a user runs it: exit codes, the summary line, a recording replayed from the
// command line, and the analytics events uploaded to the endpoint it is given.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/platform/sdk/LoopbackServer.h"
#include "tests/support/TempFolder.h"

namespace {

// Starts the built executable through a shell and judges it from outside, by its exit code, its
// two output streams and the files it leaves behind. Most tests go through run(), which waits for
// the process to end and returns an Outcome; the last two open their own pipe, because one needs a
// copy still at play and the other a file-size limit. Calls of run() without a --data-dir share
// one scratch folder within the test process, so a test that depends on what is saved names its
// own. Upload tests also start a LoopbackServer and read what reached it after the run.
struct Outcome {
    // Stays -1 when the process could not be started or did not exit normally. A real exit code
    // lies between 0 and 255, so the two cannot be confused.
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs the executable, after the environment settings `environment`; unless the arguments name a data
// folder, it gets a scratch one, so that no test writes into the real user's folder.
Outcome run(const std::string& arguments, const std::string& environment = "") {
    // Being static, the folder is made once and used by all later calls, so saves from one run are
    // there for the next. stderr.txt is overwritten by each run and is read back before run()
    // returns.
    static const eftest::TempFolder scratch;
    const std::filesystem::path errFile = scratch.path() / "stderr.txt";
    // A plain text search, so `--data-dir ''` also counts as naming a folder and reaches the
    // executable unchanged.
    const std::string dataDir = arguments.find("--data-dir") == std::string::npos
                                    ? " --data-dir \"" + scratch.path().string() + "\""
                                    : "";
    // The shell interprets this line: settings placed before the quoted path apply to the child
    // alone, and quotes or $(...) inside the arguments take effect. popen captures only standard
    // output, so errors go to a file, which keeps the two streams apart.
    const std::string command = environment + " \"" + EDGEFALL_EXECUTABLE + "\" " + arguments + dataDir +
                                " 2>\"" + errFile.string() + "\"";
    Outcome outcome;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return outcome;
    char buffer[4096];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) outcome.out.append(buffer, n);
    // pclose waits for the process to end, so the error file is complete when it is read below.
    // The pipe has been read to its end before this; a child with much output could otherwise
    // block on a full pipe.
    const int status = pclose(pipe);
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream err(errFile);
    outcome.err.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
    return outcome;
}

// This folder is separate from the one inside run(), and it too lasts from test to test. Tests
// that need an empty data folder under a fixed name therefore remove it first.
std::string temp(const std::string& name) {
    static const eftest::TempFolder scratch;
    return (scratch.path() / name).string();
}

TEST(Executable, RefusalsGiveOneLineAndTheirExitCode) {
    struct Case {
        std::string arguments;
        int exitCode;
        std::string mentions;
    };
    // Code 2 is for a command line that is wrong in itself, code 1 for one that reads well but
    // names something that cannot be used. The missing replay file shows the order: alone it gives
    // 1, but with --scene added it gives 2, as the arguments are judged before the file is opened.
    // In the printf row the shell produces a real line break in the scene name, and the message
    // must show it as \n to stay on one line.
    const Case cases[] = {
        {"--bogus", 2, "--bogus"},
        {"--size 1x", 2, "--size"},
        {"--headless --scene demo --levels 3", 2, "--levels"},
        {"--headless --scene nowhere", 1, "nowhere"},
        {"--headless --replay /nonexistent/run.txt", 1, "/nonexistent/run.txt"},
        {"--headless --seconds NaN", 2, "--seconds"},
        {"--headless --data-dir ''", 2, "--data-dir"},
        {"--headless --replay /nonexistent/run.txt --scene 1", 2, "--scene"},
        {"--headless --bot --report /nonexistent/report.json", 1, "/nonexistent/report.json"},
        {"--headless --scene \"$(printf 'line\\nbreak')\"", 1, "no scene named 'line\\nbreak'"},
        {"--headless --scene demo --analytics-endpoint ftp://example.org/in", 2, "--analytics-endpoint"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const Outcome outcome = run(c.arguments);
        EXPECT_EQ(outcome.exitCode, c.exitCode);
        EXPECT_NE(outcome.err.find(c.mentions), std::string::npos) << outcome.err;
        EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
    }
}

TEST(Executable, ABadAnalyticsUrlInTheEnvironmentIsRefusedInOneLineAndAnEmptyOneMeansNone) {
    ::setenv("EDGEFALL_ANALYTICS_URL", "collect.example.org/events", 1);
    // The child inherits this process's environment, which is how setenv reaches it. The variable
    // is unset again before the checks, so that later tests do not inherit it.
    const Outcome outcome = run("--headless --scene demo --seconds 1");
    ::setenv("EDGEFALL_ANALYTICS_URL", "", 1);
    const Outcome empty = run("--headless --scene demo --seconds 1");
    ::unsetenv("EDGEFALL_ANALYTICS_URL");
    EXPECT_EQ(outcome.exitCode, 2);
    EXPECT_EQ(outcome.err,
              "edgefall: EDGEFALL_ANALYTICS_URL: expected an http:// or https:// address with a host, got "
              "'collect.example.org/events'\n");
    EXPECT_EQ(empty.exitCode, 0) << empty.err;
    EXPECT_EQ(empty.err, "");
}

TEST(Executable, ADisplayThatDoesNotAnswerIsRefusedInOneLineNamingIt) {
    // An X server for display :77 listens on a socket of this name. If one is there the window
    // might open, and there would be no refusal to test.
    if (std::filesystem::exists("/tmp/.X11-unix/X77")) GTEST_SKIP() << "an X server listens on :77 here";
    // The Wayland display and any chosen SDL video driver are removed so that SDL cannot open its
    // window by another way than :77. The dummy audio driver spares the test a sound device.
    const Outcome outcome =
        run("--scene 0 --seconds 1",
            "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:77 SDL_AUDIODRIVER=dummy");
    EXPECT_EQ(outcome.exitCode, 1);
    // The text is compared only up to the opening bracket, so the reason that follows may vary
    // from system to system.
    EXPECT_EQ(outcome.err.rfind("edgefall: cannot open a window on DISPLAY ':77' (", 0), 0u) << outcome.err;
    EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
}

TEST(Executable, AHeadlessRunPrintsItsResultAloneUnlessVerbose) {
    const Outcome quiet = run("--headless --scene 1 --seconds 2");
    ASSERT_EQ(quiet.exitCode, 0) << quiet.err;
    EXPECT_EQ(quiet.err, "") << "no info or debug lines by default";
    EXPECT_EQ(std::count(quiet.out.begin(), quiet.out.end(), '\n'), 1) << quiet.out;
    // The log goes to standard error, so a script can still parse standard output as one result
    // line when --verbose is on.
    const Outcome verbose = run("--headless --scene 1 --seconds 2 --verbose");
    ASSERT_EQ(verbose.exitCode, 0) << verbose.err;
    EXPECT_NE(verbose.err.find("[info] analytics: queued {\"name\":\"level_start\""), std::string::npos)
        << verbose.err;
    EXPECT_EQ(std::count(verbose.out.begin(), verbose.out.end(), '\n'), 1) << "the same result line alone";
}

// Names of the events in the JSON Lines bodies the server received.
std::vector<std::string> uploadedNames(const LoopbackServer& server) {
    std::vector<std::string> names;
    // Names are joined across the bodies in their order, so it does not matter how the events were
    // split into requests. A blank line in a body would make the parser throw and fail the test.
    for (const std::string& body : server.bodies()) {
        std::istringstream lines(body);
        for (std::string line; std::getline(lines, line);)
            names.push_back(nlohmann::json::parse(line)["name"]);
    }
    return names;
}

TEST(Executable, TheEventsOfARunAreUploadedToTheEndpointFromTheFlagOrTheEnvironment) {
    for (const bool fromEnvironment : {false, true}) {
        SCOPED_TRACE(fromEnvironment ? "EDGEFALL_ANALYTICS_URL" : "--analytics-endpoint");
        LoopbackServer server([](int) { return 200; });
        const std::string data = temp("upload-data");
        // Both passes use the same folder name. Without this, the second pass would start from the
        // saves and the queue that the first one left.
        std::filesystem::remove_all(data);
        std::string arguments = "--headless --scene 1 --seconds 1 --data-dir " + data;
        if (fromEnvironment) {
            ::setenv("EDGEFALL_ANALYTICS_URL", server.endpoint().c_str(), 1);
        } else {
            arguments += " --analytics-endpoint " + server.endpoint();
        }
        const Outcome outcome = run(arguments);
        ::unsetenv("EDGEFALL_ANALYTICS_URL");
        ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
        server.stop();
        // The run ends after one simulated second with the level still in play, so there is a
        // level_start and no level_finish.
        EXPECT_EQ(uploadedNames(server),
                  (std::vector<std::string>{"social_sdk_initialise", "session_analytics_initialise",
                                            "level_start"}));
        std::ifstream queue(std::filesystem::path(data) / "analytics-queue.jsonl");
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(queue), std::istreambuf_iterator<char>()), "")
            << "every accepted event leaves the queue";
    }
}

TEST(Executable, ARunThatOnlyVisitsTheMenuUploadsItsEventsAtItsEnd) {
    LoopbackServer server([](int) { return 200; });
    const std::string data = temp("menu-upload-data");
    std::filesystem::remove_all(data);
    // Scene 0 is the menu and starts no level, so the two start-up events are all there is to
    // send. They must be uploaded before the process exits, or they would still be in the queue
    // file checked below.
    const Outcome outcome = run("--headless --scene 0 --seconds 1 --data-dir " + data +
                                " --analytics-endpoint " + server.endpoint());
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
    server.stop();
    EXPECT_EQ(uploadedNames(server),
              (std::vector<std::string>{"social_sdk_initialise", "session_analytics_initialise"}));
    EXPECT_EQ(eftest::readText(std::filesystem::path(data) / "analytics-queue.jsonl"), "");
}

TEST(Executable, HeadlessRunPrintsItsSummaryLine) {
    const Outcome outcome = run("--headless --scene demo --seconds 5");
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
    ASSERT_EQ(std::count(outcome.out.begin(), outcome.out.end(), '\n'), 1) << outcome.out;
    const nlohmann::json line = nlohmann::json::parse(outcome.out);
    EXPECT_EQ(line["scene"], "demo");
    // 5 seconds at 60 frames a second make 300 frames. The seconds are compared with a tolerance
    // because 1/60 has no exact binary form, and the wall time depends on the machine, so it is
    // merely not negative.
    EXPECT_EQ(line["frames"], 300);
    EXPECT_NEAR(line["sim_seconds"].get<double>(), 5.0, 1e-6);
    EXPECT_GE(line["wall_seconds"].get<double>(), 0.0);
}

TEST(Executable, ReplayFromTheCommandLineEndsInTheRecordedState) {
    const std::string data = temp("data"), recording = temp("run.txt"), a = temp("a.json"),
                      b = temp("b.json");
    std::filesystem::remove_all(data);
    ASSERT_EQ(run("--headless --scene demo --seconds 3 --data-dir " + data + " --record " + recording +
                  " --report " + a)
                  .exitCode,
              0);
    // No --scene is given, since a replay refuses one. The two reports are then compared whole, so
    // a difference in any reported value fails the test.
    const Outcome replay = run("--headless --replay " + recording + " --report " + b);
    ASSERT_EQ(replay.exitCode, 0) << replay.err;
    const nlohmann::json recorded = nlohmann::json::parse(std::ifstream(a));
    const nlohmann::json replayed = nlohmann::json::parse(std::ifstream(b));
    EXPECT_EQ(recorded, replayed);
    EXPECT_EQ(recorded["frame"], 180);
    EXPECT_EQ(replay.err.find("may not play as recorded"), std::string::npos) << "the same build";

    // A recording of another build: the replay says so in one line (and still plays).
    std::string text;
    {
        std::ifstream in(recording);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The leading line break ties the match to the start of a line, so the word elsewhere in the
    // recording is not taken for the stamp.
    const std::size_t stamp = text.find("\nbuild ");
    ASSERT_NE(stamp, std::string::npos) << "the recording names its build";
    // The 7 characters replaced are the line break, "build" and the space. The real version stays
    // on the line, after the invented one.
    text.replace(stamp, 7, "\nbuild 0.0.0-other ");
    // The stream is a temporary that closes at the end of this statement, so the whole text is on
    // disk before the replay reads it.
    std::ofstream(recording, std::ios::trunc) << text;
    const Outcome other = run("--headless --replay " + recording + " --report " + b);
    EXPECT_EQ(other.exitCode, 0);
    EXPECT_NE(other.err.find(recording + ": recorded by edgefall 0.0.0-other"), std::string::npos)
        << other.err;
    for (const auto& file : {recording, a, b}) std::filesystem::remove(file);
    std::filesystem::remove_all(data);
}

TEST(Executable, AnAnalyticsQueueThatCannotBeWrittenDoesNotStopTheGame) {
    const eftest::TempFolder data;
    // Opening a folder for writing fails for every user, root included, whom a read-only file
    // would not stop.
    std::filesystem::create_directory(data.path() / "analytics-queue.jsonl");  // a folder in the file's place
    const Outcome outcome =
        run("--headless --scene demo --seconds 1 --data-dir \"" + data.path().string() + "\"");
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
    EXPECT_NE(outcome.err.find("analytics events are kept in memory for this run"), std::string::npos)
        << outcome.err;
}

TEST(Executable, AReplayRemovesTheScratchFoldersOfReplaysThatWereKilled) {
    const eftest::TempFolder data;
    const std::string recording = (data.path() / "run.txt").string();
    ASSERT_EQ(run("--headless --scene demo --frames 3 --record \"" + recording + "\"").exitCode, 0);
    // The replay keeps its scratch folder in the temporary folder it is given, here one of this test's own.
    const eftest::TempFolder temporary;
    const std::filesystem::path& tmp = temporary.path();
    // No process can have this number; the other folder belongs to a process that is running (this one).
    const auto stale = tmp / "edgefall-replay-2147483646";
    // This test process is alive throughout the replay, so a folder with its number has to be
    // treated as in use.
    const auto live = tmp / ("edgefall-replay-" + std::to_string(::getpid()));
    // The file inside makes each folder non-empty, so the stale one goes only if its contents are
    // removed with it.
    for (const auto& folder : {stale, live}) {
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "prefs.json") << "{}";
    }
    const Outcome replay =
        run("--headless --replay \"" + recording + "\"", "TMPDIR=\"" + tmp.string() + "\"");
    EXPECT_EQ(replay.exitCode, 0) << replay.err;
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_TRUE(std::filesystem::exists(live / "prefs.json")) << "a running replay's folder is left alone";
}

// A second copy started on the data folder of a copy at play refuses in one line, and the first plays on
// and keeps its progress.
TEST(Executable, ASecondCopyOnTheSameDataFolderSaysSoInOneLineAndTheFirstKeepsItsProgress) {
    const eftest::TempFolder data;
    // The output is discarded because nobody reads this pipe while the game plays. Four levels
    // keep the first copy busy while the second one starts.
    const std::string first = std::string("\"") + EDGEFALL_EXECUTABLE +
                              "\" --headless --bot --levels 4 --data-dir \"" + data.path().string() +
                              "\" >/dev/null 2>&1";
    FILE* playing = popen(first.c_str(), "r");
    ASSERT_NE(playing, nullptr);
    // The first copy holds the folder once it has written its process number into the lock file.
    const std::filesystem::path lock = data.path() / "lock";
    // Waits at most 1000 times 5 ms, about 5 seconds. The size is checked too, because the lock
    // file can exist for a moment before the number is in it.
    for (int i = 0; i < 1000 && (!std::filesystem::exists(lock) || std::filesystem::file_size(lock) == 0);
         ++i)
        usleep(5000);
    const std::string holder = [&] {
        std::ifstream in(lock);
        std::string pid;
        std::getline(in, pid);
        return pid;
    }();
    ASSERT_FALSE(holder.empty()) << "the first copy never claimed the folder";

    const Outcome second = run("--headless --bot --levels 1 --data-dir \"" + data.path().string() + "\"");
    EXPECT_EQ(second.exitCode, 1);
    // The process number is taken from the lock file because popen does not tell it.
    EXPECT_EQ(second.err, "edgefall: the game is already running with the data folder " +
                              data.path().string() + " (process " + holder + ")\n");
    EXPECT_EQ(second.out, "");

    // Waits for the first copy to finish its levels; prefs.json holds the final progress only
    // after that.
    const int status = pclose(playing);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::ifstream prefs(data.path() / "prefs.json");
    EXPECT_EQ(nlohmann::json::parse(prefs)["ints"]["LevelNumber"], 4) << "the first copy's four levels";
}

// Under a file-size limit of 0 bytes (`ulimit -f 0`) every save fails: the game says so and plays on,
// rather than be ended by the limit's signal. Its output goes through a pipe, which the limit spares.
TEST(Executable, UnderAFileSizeLimitSavesFailWithAWarningAndTheGamePlaysOn) {
    const eftest::TempFolder data;
    // The limit is set in an inner shell, so it binds the game and not this test, and exec puts
    // the game in that shell's place. run() would not do here: it sends errors to a file, where
    // the limit would stop the very warning that is looked for.
    const std::string command = std::string("sh -c 'ulimit -f 0; exec \"") + EDGEFALL_EXECUTABLE +
                                "\" --headless --bot --levels 1 --data-dir \"" + data.path().string() +
                                "\"' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[4096];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    const int status = pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by a signal";
    EXPECT_EQ(WEXITSTATUS(status), 0) << output;
    // The path in the warning is the .tmp file, as a save is written there first. "File too large"
    // is the system's own text for a write beyond the limit.
    EXPECT_NE(output.find("PrefStore: saving failed: " + (data.path() / "prefs.json.tmp").string() +
                          ": cannot be written: File too large"),
              std::string::npos)
        << output;
    // Searched for as text, because warnings and results are mixed in this one stream and it
    // cannot be parsed as JSON.
    EXPECT_NE(output.find("\"summary\":true,\"levels\":1,\"wins\":1"), std::string::npos)
        << "played to the end";
}

}  // namespace
