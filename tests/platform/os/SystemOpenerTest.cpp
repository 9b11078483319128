// The system's link opener: started from an argument vector, never through a shell, and a missing one
// reported.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <unistd.h>

#include "platform/os/SystemOpener.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// A stand-in `xdg-open` on PATH that writes its arguments to a file, one per line.
class FakeOpener {
public:
    FakeOpener() {
        const fs::path script = folder() / "xdg-open";
        std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \""
                              << record().string() << ".part\"\nmv \"" << record().string() << ".part\" \""
                              << record().string() << "\"\n";
        fs::permissions(script, fs::perms::owner_all);
        const char* path = std::getenv("PATH");
        oldPath_ = path ? path : "";
        ::setenv("PATH", (folder().string() + ":" + oldPath_).c_str(), 1);
    }
    ~FakeOpener() { ::setenv("PATH", oldPath_.c_str(), 1); }
    fs::path record() const { return folder() / "arguments"; }
    const fs::path& folder() const { return scratch_.path(); }
    // The arguments the opener received, once it has run (waits up to 5 s).
    std::string received() const {
        for (int i = 0; i < 500 && !fs::exists(record()); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(record());
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    eftest::TempFolder scratch_;
    std::string oldPath_;
};

TEST(SystemOpener, OpenerGetsTheLinkAsOneArgumentWithoutAShell) {
    FakeOpener opener;
    const std::string url =
        "https://example.com/a?b=1&c=$(touch${IFS}" + (opener.folder() / "pwned").string() + ")`id`;x|y";
    const ef::Result<ef::Done> started = ef::os::openWithSystemHandler(url);
    ASSERT_TRUE(started) << started.error().line();
    EXPECT_EQ(opener.received(), url + "\n");
    EXPECT_FALSE(fs::exists(opener.folder() / "pwned"));
}

TEST(SystemOpener, MissingOpenerIsReported) {
    const char* path = std::getenv("PATH");
    const std::string oldPath = path ? path : "";
    ::setenv("PATH", "/nonexistent-edgefall-path", 1);
    const ef::Result<ef::Done> started = ef::os::openWithSystemHandler("https://example.com");
    ::setenv("PATH", oldPath.c_str(), 1);
    ASSERT_FALSE(started);
    EXPECT_EQ(started.error().line(), "cannot start xdg-open: No such file or directory");
}

}  // namespace
