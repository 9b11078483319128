#pragma once
// The second analytics SDK: started once with its own settings, after which it gathers session figures
// by itself. The game only initialises it.

namespace ef {

class SessionAnalyticsSdk {
public:
    virtual ~SessionAnalyticsSdk() = default;

    // Starts the SDK with its own settings.
    virtual void initialise() = 0;
};

}  // namespace ef
