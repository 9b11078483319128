#pragma once
// The social-network SDK as the game sees it: initialise with callbacks, a flag telling whether it is
// ready, and app-activation reports. Initialisation completes later, never inside the call; callbacks run
// on the main thread at the end of a frame (OutsideSdks drives them).

#include <functional>

namespace ef {

struct SocialSdkCallbacks {
    // When initialisation has completed.
    std::function<void()> onInitComplete;
    // When the SDK hides or shows the game (true: the game is shown again).
    std::function<void(bool shown)> onHideGame;
    // With the login response at start-up; empty: none is wanted.
    std::function<void()> onAuthResponse;
};

class SocialSdk {
public:
    virtual ~SocialSdk() = default;

    // Starts the SDK; `callbacks` are kept until they have run.
    virtual void initialise(SocialSdkCallbacks callbacks) = 0;
    // Whether initialisation has completed.
    virtual bool isInitialised() const = 0;
    // Reports that the app was activated (brought to the foreground).
    virtual void activateApp() = 0;
    // Once per frame, at its end: completes pending work and runs due callbacks.
    virtual void onFrameEnd() {}
};

}  // namespace ef
