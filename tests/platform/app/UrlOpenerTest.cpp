// Opening links: what is refused, and what is handed to the launcher.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/UrlOpener.h"
#include "platform/core/Log.h"

namespace {

namespace app = ef::application;

// Puts a recording launcher in place of the real one to see which links get past openUrl's filter.
// The lambda stores the string it is given in `opened` and reports success, so a test can check
// both openUrl's answer and exactly what was passed on. The launcher is set through a free
// function and captures this fixture, so it would outlive the fixture if TearDown did not clear
// it.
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
    // Comparing whole vectors also proves order and spelling: the upper-case scheme and host
    // arrive unchanged.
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
    // Drops the accepted links, so that the last check speaks for the refused ones alone.
    opened.clear();
    for (const char* url : refused) {
        // Made anew for each link, so that an earlier refusal's message cannot satisfy this link's
        // check.
        ef::LogCapture log;
        EXPECT_FALSE(app::openUrl(url)) << '"' << url << '"';
        EXPECT_TRUE(log.contains("refused")) << url;
    }
    EXPECT_TRUE(opened.empty());
}

}  // namespace
