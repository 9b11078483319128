#pragma once
// Starts the social SDK and reports app activations to it on every resume. Lives on an object that
// survives scene loads.

#include "platform/core/Component.h"

class Vessaro_Plugin : public ef::ComponentOf<Vessaro_Plugin> {
public:
    static void describe(ef::TypeBuilder<Vessaro_Plugin>& type);

    // Before the first frame: initialises the social SDK and keeps this object across scene loads.
    void onStart() override;
    // On resume only, and only once the social SDK is ready: reports an app activation.
    void onApplicationPause(bool paused) override;

    // The social SDK finished initialising.
    void OnInitComplete();
    // The social SDK hid or showed the game (`isGameShown`).
    void OnHideCorvane(bool isGameShown);
};
