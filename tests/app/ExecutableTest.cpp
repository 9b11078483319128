// The edgefall executable as a user runs it: exit codes, the summary line, and a recording replayed
// from the command line.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

namespace {

struct Outcome {
    int exitCode = -1;
    std::string out;
    std::string err;
};

Outcome run(const std::string& arguments) {
    const std::filesystem::path errFile = std::filesystem::temp_directory_path() / "edgefall-exe-stderr.txt";
    const std::string command =
        std::string("\"") + EDGEFALL_EXECUTABLE + "\" " + arguments + " 2>\"" + errFile.string() + "\"";
    Outcome outcome;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return outcome;
    char buffer[4096];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) outcome.out.append(buffer, n);
    const int status = pclose(pipe);
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream err(errFile);
    outcome.err.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
    return outcome;
}

std::string temp(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("edgefall-exe-" + name)).string();
}

TEST(Executable, RefusalsGiveOneLineAndTheirExitCode) {
    struct Case {
        std::string arguments;
        int exitCode;
        std::string mentions;
    };
    const Case cases[] = {
        {"--bogus", 2, "--bogus"},
        {"--size 1x", 2, "--size"},
        {"--headless --scene demo --levels 3", 2, "--levels"},
        {"--headless --scene nowhere", 1, "nowhere"},
        {"--headless --replay /nonexistent/run.txt", 1, "/nonexistent/run.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const Outcome outcome = run(c.arguments);
        EXPECT_EQ(outcome.exitCode, c.exitCode);
        EXPECT_NE(outcome.err.find(c.mentions), std::string::npos) << outcome.err;
        EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
    }
}

TEST(Executable, HeadlessRunPrintsItsSummaryLine) {
    const Outcome outcome = run("--headless --scene demo --seconds 5");
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
    ASSERT_EQ(std::count(outcome.out.begin(), outcome.out.end(), '\n'), 1) << outcome.out;
    const nlohmann::json line = nlohmann::json::parse(outcome.out);
    EXPECT_EQ(line["scene"], "demo");
    EXPECT_EQ(line["frames"], 300);
    EXPECT_NEAR(line["sim_seconds"].get<double>(), 5.0, 1e-6);
    EXPECT_GE(line["wall_seconds"].get<double>(), 0.0);
}

TEST(Executable, ReplayFromTheCommandLineEndsInTheRecordedState) {
    const std::string data = temp("data"), recording = temp("run.txt"), a = temp("a.json"), b = temp("b.json");
    std::filesystem::remove_all(data);
    ASSERT_EQ(run("--headless --scene demo --seconds 3 --data-dir " + data + " --record " + recording + " --report " + a)
                  .exitCode,
              0);
    const Outcome replay = run("--headless --replay " + recording + " --report " + b);
    ASSERT_EQ(replay.exitCode, 0) << replay.err;
    const nlohmann::json recorded = nlohmann::json::parse(std::ifstream(a));
    const nlohmann::json replayed = nlohmann::json::parse(std::ifstream(b));
    EXPECT_EQ(recorded, replayed);
    EXPECT_EQ(recorded["frame"], 180);
    for (const auto& file : {recording, a, b}) std::filesystem::remove(file);
    std::filesystem::remove_all(data);
}

}  // namespace
