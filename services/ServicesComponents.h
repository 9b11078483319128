#pragma once
// Adds the component types of haptics, analytics and SDK start-up to a registry, for scene files.

namespace ef {
class ComponentRegistry;
}

// Registers GameEvents, Vessaro_Plugin, Corvane_Game_Analytics, SettingsApplier and the enumeration
// UIFeedbackType.
void registerServicesComponents(ef::ComponentRegistry& registry);
