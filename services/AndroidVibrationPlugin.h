#pragma once
// The Java vibration plugin, reached through the engine's Java bridge. Its handles are looked up on the
// first vibration and kept for the life of the process. A failing bridge call ends that vibration; the
// handles already found stay, so a later vibration redoes only the steps still missing. Main thread only.

#include <cstdint>

#include "platform/android/JavaBridge.h"

class AndroidVibrationPlugin {
public:
    // Fully qualified name of the plugin's Java class.
    static constexpr const char* pluginName = "corvane.vibrator.morvel.vibrator.CorvaneVibrator";

    // The plugin class, once found.
    static ef::JavaClass _pluginClass;
    // The plugin's instance (from its static "getInstance"), once obtained.
    static ef::JavaObject _pluginObject;
    // The app's current activity, once read from the engine's activity class.
    static ef::JavaObject _activityContext;

    // The plugin class, looked up first if needed (logging "Plugin class created"); null on failure.
    static ef::JavaClass PluginClass();
    // The plugin's instance, obtained first if needed, and handed the activity ("SetContext") once before
    // its first use; null when a step failed.
    static ef::JavaObject PluginObject();
    // The current activity, read first if needed; null on failure.
    static ef::JavaObject ActivityContext();

    // Vibrates once: the plugin's "Vibrate" with `time` (milliseconds) and `amplitude` (1..255).
    static void Vibrate(std::int32_t time, std::int32_t amplitude);

    // Forgets every handle, as at process start (tests only).
    static void ResetForTests();

private:
    // Whether "SetContext" has been called (it is not repeated, even when it failed).
    static bool contextHandedOver_;
};
