#pragma once
// Haptic feedback of one world: off until switched on, then one vibrator for every scene the world loads.
// Each world has its own (a module of the world), so two worlds in one process never share a vibrator.

#include <memory>

#include "platform/core/Module.h"
#include "platform/core/World.h"
#include "services/IVibrator.h"
#include "services/UIFeedbackType.h"

class HapticFeedback final : public ef::Module {
public:
    static constexpr ef::ModuleOrder kOrder = ef::ModuleOrder::Game;
    using Module::Module;

    // The haptic feedback of `world`, made (off) on first use.
    static HapticFeedback& of(ef::World& world) { return world.module<HapticFeedback>(); }

    // The vibrator in use; null means feedback is off.
    std::unique_ptr<IVibrator> vibrator;

    // true: Generate(); false: feedback off.
    void SetVibrationOn(bool on);
    // Creates this platform's vibrator (the phone's on Android, the gamepad's elsewhere) unless one exists.
    void Generate();
    // Passes `type` to the vibrator; nothing while feedback is off.
    void Vibrate(UIFeedbackType type);
};
