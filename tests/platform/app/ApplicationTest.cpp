// Application settings: frame rate, platform and identifier.

#include <gtest/gtest.h>

#include "platform/app/Application.h"

namespace {

namespace app = ef::application;

// Checks the settings kept behind free functions: each test changes a value, reads it back and
// then restores it, because the value outlives the test.
TEST(Application, FrameRateStartsAtTheDefaultAndKeepsWhatIsSet) {
    EXPECT_EQ(app::targetFrameRate(), app::kDefaultFrameRate);
    app::setTargetFrameRate(30);
    EXPECT_EQ(app::targetFrameRate(), 30);
    // Without this, a later test in the same process would start at 30.
    app::setTargetFrameRate(app::kDefaultFrameRate);
}

TEST(Application, DesktopBuildRunsOnDesktopUnlessOverridden) {
    EXPECT_EQ(app::runningPlatform(), ef::RuntimePlatform::Desktop);
    app::overrideRunningPlatform(ef::RuntimePlatform::IPhone);
    EXPECT_EQ(app::runningPlatform(), ef::RuntimePlatform::IPhone);
    EXPECT_EQ(app::platformName(app::runningPlatform()), "IPhone");
    // An empty optional removes the override.
    app::overrideRunningPlatform(std::nullopt);
    EXPECT_EQ(app::runningPlatform(), ef::RuntimePlatform::Desktop);
}

TEST(Application, IdentifierIsTheBuildSetting) {
    EXPECT_EQ(app::identifier(), "com.edgefall.game");
}

}  // namespace
