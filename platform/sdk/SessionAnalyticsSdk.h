#pragma once
// The second analytics SDK: started once with its own settings, after which it gathers session figures
// by itself. The game only initialises it.

namespace ef {

class SessionAnalyticsSdk {
public:
    virtual ~SessionAnalyticsSdk() = default;

    // Starts the SDK with its own settings.
    virtual void initialise() = 0;

    // The process-wide instance: the installed one, or the desktop implementation.
    static SessionAnalyticsSdk& shared();
    // Installs the instance shared() returns (not owned; null restores the desktop one).
    static void install(SessionAnalyticsSdk* sdk);
};

}  // namespace ef
