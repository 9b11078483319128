// The user-data folder on Linux: the XDG rule, from any environment values.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "platform/os/posix/XdgDataFolder.h"

namespace {

namespace fs = std::filesystem;

// An absolute XDG value wins; an unset, empty or relative one falls back to HOME with .local/share
// added. When HOME is unset or relative too, there is no folder at all, rather than one under the
// current directory.
TEST(UserDataFolder, FollowsXdgDataHomeThenHome) {
    struct Case {
        const char* xdg;
        const char* home;
        std::optional<fs::path> expected;
    };
    const Case cases[] = {
        {"/data/xdg", "/home/p", fs::path("/data/xdg/edgefall")},
        {nullptr, "/home/p", fs::path("/home/p/.local/share/edgefall")},
        {"", "/home/p", fs::path("/home/p/.local/share/edgefall")},
        {"relative/xdg", "/home/p", fs::path("/home/p/.local/share/edgefall")},
        {nullptr, nullptr, std::nullopt},
        {nullptr, "relative", std::nullopt},
    };
    for (const Case& c : cases) {
        // Null stands for an unset variable and must not be streamed as a C string.
        EXPECT_EQ(ef::os::posix::xdgDataFolder(c.xdg, c.home, "edgefall"), c.expected)
            << (c.xdg ? c.xdg : "(unset)") << " / " << (c.home ? c.home : "(unset)");
    }
}

}  // namespace
