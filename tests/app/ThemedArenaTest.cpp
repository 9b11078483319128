// The first nine environments through the real runner (offscreen when there is no display): each shows
// its own theme, so that the floors' dominant colours differ; and in the first, whose square floor ends
// behind the player, the sky below the arena's edge is a gradient rather than one flat colour.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <string>
#include <vector>

#include "tests/support/Picture.h"
#include "tests/support/TempFolder.h"

namespace {

using eftest::Picture;

// Runs the executable with `arguments` and waits for it: its exit status (-1 when it did not exit). Safe
// from several threads at once, unlike std::system.
int runGame(const std::vector<std::string>& arguments) {
    std::vector<char*> argv{const_cast<char*>(EDGEFALL_EXECUTABLE)};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, EDGEFALL_EXECUTABLE, &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// The level in environment `environment` (a data folder whose progress says so), two seconds in.
Picture screenshotOf(int environment) {
    const eftest::TempFolder scratch;
    const std::filesystem::path& folder = scratch.path();
    std::ofstream(folder / "prefs.json") << R"({"ints": {"EnvironmentNumber": )" << environment
                                         << R"(, "LevelNumber": )" << environment << R"(}, "strings": {}})";
    const std::filesystem::path file = folder / "shot.png";
    EXPECT_EQ(runGame({"--scene", "1", "--size", "540x960", "--at", "2", "--screenshot", file.string(),
                       "--data-dir", folder.string()}),
              0)
        << "environment " << environment;
    return eftest::readPicture(file);
}

struct Colour {
    int r = 0, g = 0, b = 0;
};

// The most common colour of a band of rows, quantised to 16 levels a channel (shading and texture detail
// fall into the same bucket), as the middle of its bucket.
Colour dominantColour(const Picture& p, int fromRow, int toRow) {
    std::map<int, int> counts;
    for (int y = fromRow; y < toRow; ++y) {
        for (int x = 0; x < p.width; ++x) {
            const unsigned char* c = p.at(x, y);
            ++counts[(c[0] >> 4) << 8 | (c[1] >> 4) << 4 | (c[2] >> 4)];
        }
    }
    const auto most = std::max_element(counts.begin(), counts.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    const int key = most->first;
    return {((key >> 8) & 15) * 16 + 8, ((key >> 4) & 15) * 16 + 8, (key & 15) * 16 + 8};
}

int distance(const Colour& a, const Colour& b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

Colour meanOfRow(const Picture& p, int row) {
    long r = 0, g = 0, b = 0;
    for (int x = 0; x < p.width; ++x) {
        r += p.at(x, row)[0];
        g += p.at(x, row)[1];
        b += p.at(x, row)[2];
    }
    return {static_cast<int>(r / p.width), static_cast<int>(g / p.width), static_cast<int>(b / p.width)};
}

TEST(ThemedArenas, TheFirstNineEnvironmentsShowTheirOwnFloorsOverAGradientSky) {
    // The nine runs side by side: each draws on a few threads of the software renderer, and one after
    // another they were most of a test run's wall time.
    constexpr int kEnvironments = 9;
    std::vector<std::future<Picture>> runs;
    runs.reserve(kEnvironments);
    for (int e = 0; e < kEnvironments; ++e) runs.push_back(std::async(std::launch::async, screenshotOf, e));
    std::vector<Colour> floors;
    for (int e = 0; e < kEnvironments; ++e) {
        SCOPED_TRACE("environment " + std::to_string(e));
        const Picture shot = runs[static_cast<std::size_t>(e)].get();
        ASSERT_EQ(shot.width, 540);
        ASSERT_EQ(shot.height, 960);
        // The camera looks down past the player: the rows between the player's feet and the bottom of the
        // screen are floor.
        const Colour floor = dominantColour(shot, 560, 660);
        floors.push_back(floor);
        if (e != 0) continue;
        // The player starts 2.5 m from the near edge of the first floor: below it the sky shows.
        const Colour nearSky = meanOfRow(shot, 740), farSky = meanOfRow(shot, 950);
        EXPECT_GE(distance(nearSky, farSky), 6) << "the backdrop deepens down the screen";
        EXPECT_GE(distance(floor, farSky), 24) << "the floor stands out from the sky";
    }
    // Distinct: at least 24 apart in some channel from every other distinct one.
    std::vector<Colour> distinct;
    for (const Colour& c : floors) {
        if (std::none_of(distinct.begin(), distinct.end(),
                         [&](const Colour& d) { return distance(c, d) < 24; }))
            distinct.push_back(c);
    }
    EXPECT_GE(distinct.size(), 5u);
    std::string list;
    for (const Colour& c : floors)
        list += " (" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
    RecordProperty("floors", list);
    std::printf("dominant floor colours of environments 0-8:%s; %zu distinct\n", list.c_str(),
                distinct.size());
}

}  // namespace
