/*
 * Holds the process-wide frame rate and platform override in function-local statics, which are
 * created on first use. The setters write through the returned references and the getters read the
 * same objects, so a change shows at the next call.
 */
#include "platform/app/Application.h"

#ifndef EDGEFALL_APPLICATION_ID
#define EDGEFALL_APPLICATION_ID "com.edgefall.game"
#endif

namespace ef::application {

namespace {

int& frameRate() {
    static int rate = kDefaultFrameRate;
    return rate;
}

std::optional<RuntimePlatform>& platformOverride() {
    static std::optional<RuntimePlatform> platform;
    return platform;
}

constexpr RuntimePlatform kBuildPlatform =
#if defined(__ANDROID__)
    RuntimePlatform::Android;
#elif defined(__APPLE__) && defined(EDGEFALL_IPHONE)
    // An Apple build counts as IPhone only when EDGEFALL_IPHONE is defined; otherwise it falls
    // through to Desktop.
    RuntimePlatform::IPhone;
#else
    RuntimePlatform::Desktop;
#endif

}  // namespace

int targetFrameRate() {
    return frameRate();
}
void setTargetFrameRate(int framesPerSecond) {
    // Stored as given, without clamping, since 0 and negative values have a meaning of their own.
    frameRate() = framesPerSecond;
}

RuntimePlatform runningPlatform() {
    return platformOverride().value_or(kBuildPlatform);
}
void overrideRunningPlatform(std::optional<RuntimePlatform> platform) {
    platformOverride() = platform;
}

std::string_view platformName(RuntimePlatform platform) {
    switch (platform) {
        case RuntimePlatform::Desktop:
            return "Desktop";
        case RuntimePlatform::Android:
            return "Android";
        case RuntimePlatform::IPhone:
            return "IPhone";
    }
    // Reached only by a value outside the enumerators.
    return "Desktop";
}

std::string_view identifier() {
    return EDGEFALL_APPLICATION_ID;
}

}  // namespace ef::application
