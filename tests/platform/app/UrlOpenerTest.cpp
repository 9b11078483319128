// Opening links: what is refused, and the system opener run from an argument vector.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/app/UrlOpener.h"
#include "platform/core/Log.h"
#include "tests/support/TempFolder.h"

namespace {

namespace app = ef::application;
namespace fs = std::filesystem;

struct UrlOpenerTest : ::testing::Test {
    std::vector<std::string> opened;
    void SetUp() override {
        app::setUrlLauncher([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override { app::setUrlLauncher(nullptr); }
};

TEST_F(UrlOpenerTest, OnlyHttpAndHttpsLinksWithAHostAreHandedOver) {
    const char* accepted[] = {
        "https://play.example.com/store/apps/details?id=com.edgefall.game", "http://example.com",
        "HTTPS://EXAMPLE.COM/Path",
        "https://example.com/$(touch${IFS}x);rm",  // harmless without a shell
    };
    for (const char* url : accepted) {
        EXPECT_TRUE(app::openUrl(url)) << url;
    }
    EXPECT_EQ(opened, std::vector<std::string>(std::begin(accepted), std::end(accepted)));

    const char* refused[] = {
        "file:///etc/passwd",
        "javascript:alert(1)",
        "market://details?id=x",
        "ftp://example.com",
        "mailto:a@b.c",
        "",
        "https:",
        "https://",
        "https:///path",
        "//example.com",
        " https://example.com",
        "https://exa mple.com",
        "https://example.com/\n",
        "-https://example.com",
        "httpsx://example.com",
    };
    opened.clear();
    for (const char* url : refused) {
        ef::LogCapture log;
        EXPECT_FALSE(app::openUrl(url)) << '"' << url << '"';
        EXPECT_TRUE(log.contains("refused")) << url;
    }
    EXPECT_TRUE(opened.empty());
}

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

TEST(UrlOpenerSystem, OpenerGetsTheLinkAsOneArgumentWithoutAShell) {
    FakeOpener opener;
    const std::string url =
        "https://example.com/a?b=1&c=$(touch${IFS}" + (opener.folder() / "pwned").string() + ")`id`;x|y";
    ASSERT_TRUE(app::openUrl(url));
    EXPECT_EQ(opener.received(), url + "\n");
    EXPECT_FALSE(fs::exists(opener.folder() / "pwned"));
}

TEST(UrlOpenerSystem, MissingOpenerIsReported) {
    const char* path = std::getenv("PATH");
    const std::string oldPath = path ? path : "";
    ::setenv("PATH", "/nonexistent-edgefall-path", 1);
    ef::LogCapture log;
    EXPECT_FALSE(app::openUrl("https://example.com"));
    ::setenv("PATH", oldPath.c_str(), 1);
    EXPECT_TRUE(log.contains("cannot start xdg-open"));
}

}  // namespace
