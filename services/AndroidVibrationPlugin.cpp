/*
 * Sends vibrations to a Java plugin through the engine's bridge. Vibrate asks PluginObject for a
 * ready instance, which in turn finds the class, gets the instance and hands it the activity. The
 * results are kept in static members shared by all callers, without locking.
 */
#include "services/AndroidVibrationPlugin.h"

#include "platform/android/EngineActivity.h"
#include "platform/core/Log.h"

ef::JavaClass AndroidVibrationPlugin::_pluginClass;
ef::JavaObject AndroidVibrationPlugin::_pluginObject;
ef::JavaObject AndroidVibrationPlugin::_activityContext;
bool AndroidVibrationPlugin::contextHandedOver_ = false;

ef::JavaClass AndroidVibrationPlugin::PluginClass() {
    // A failed lookup leaves the handle null, so the next call tries again, and the log line
    // appears only on success.
    if (!_pluginClass) {
        _pluginClass = ef::JavaBridge::current().findClass(pluginName);
        if (_pluginClass) ef::log::info("Plugin class created");
    }
    return _pluginClass;
}

ef::JavaObject AndroidVibrationPlugin::ActivityContext() {
    if (!_activityContext) {
        ef::JavaBridge& bridge = ef::JavaBridge::current();
        const ef::JavaClass activityClass = bridge.findClass(ef::android::kEngineActivityClass);
        if (activityClass)
            _activityContext = bridge.getStaticObjectField(activityClass, ef::android::kCurrentActivityField);
    }
    return _activityContext;
}

ef::JavaObject AndroidVibrationPlugin::PluginObject() {
    ef::JavaBridge& bridge = ef::JavaBridge::current();
    if (!_pluginObject) {
        const ef::JavaClass pluginClass = PluginClass();
        if (!pluginClass) return {};
        _pluginObject = bridge.callStaticObjectMethod(pluginClass, "getInstance");
        if (!_pluginObject) return {};
    }
    // Tracked apart from the instance, because the instance may already be held while the activity
    // was still missing.
    if (!contextHandedOver_) {
        // Without an activity the plugin cannot vibrate: stop here and look again next time.
        const ef::JavaObject activity = ActivityContext();
        if (!activity) return {};
        contextHandedOver_ = true;  // set before the call, so a failing "SetContext" is not repeated
        // A failure here drops this vibration only; the next call finds the flag set, skips this
        // block and uses the instance as it is.
        if (!bridge.callMethod(_pluginObject, "SetContext", activity)) return {};
    }
    return _pluginObject;
}

void AndroidVibrationPlugin::Vibrate(std::int32_t time, std::int32_t amplitude) {
    const ef::JavaObject plugin = PluginObject();
    // Without a ready plugin the request is dropped, not queued.
    if (!plugin) return;
    ef::JavaBridge::current().callMethod(plugin, "Vibrate", time, amplitude);
}

void AndroidVibrationPlugin::ResetForTests() {
    _pluginClass = {};
    _pluginObject = {};
    _activityContext = {};
    // Must be cleared along with the instance, or a new instance would never be given the
    // activity.
    contextHandedOver_ = false;
}
