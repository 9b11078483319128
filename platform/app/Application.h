#pragma once
// Process-wide application settings the game reads and sets: the target frame rate, the platform it runs
// on and its identifier. Free functions, like the local clock: there is one application per process.
// The development-environment flag lives in platform/core/Development.h (isDevelopmentEnvironment).

#include <optional>
#include <string_view>

namespace ef {

enum class RuntimePlatform { Desktop, Android, IPhone };

namespace application {

// Frames per second the runner aims for when nothing has been set.
inline constexpr int kDefaultFrameRate = 60;

// Frames per second the runner aims for; 0 or less means as fast as the display allows.
int targetFrameRate();
void setTargetFrameRate(int framesPerSecond);

// The platform this build runs on, unless a test has overridden it.
RuntimePlatform runningPlatform();
// Makes runningPlatform() return `platform` until cleared (nullopt); for tests of platform branches.
void overrideRunningPlatform(std::optional<RuntimePlatform> platform);
// The platform's name: "Desktop", "Android" or "IPhone".
std::string_view platformName(RuntimePlatform platform);

// The application identifier (a build setting, EDGEFALL_APPLICATION_ID; "com.edgefall.game" by default).
std::string_view identifier();

}  // namespace application

}  // namespace ef
