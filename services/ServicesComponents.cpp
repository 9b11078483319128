/*
 * Makes the service components and the feedback kinds known to a registry, so that scene files can
 * use them.
 */
#include "services/ServicesComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "services/Corvane_Game_Analytics.h"
#include "services/GameEvents.h"
#include "services/SettingsApplier.h"
#include "services/UIFeedbackType.h"
#include "services/Vessaro_Plugin.h"

void registerServicesComponents(ef::ComponentRegistry& registry) {
    registry.add<GameEvents>();
    registry.add<Vessaro_Plugin>();
    registry.add<Corvane_Game_Analytics>();
    registry.add<SettingsApplier>();
    // The names and numbers are paired by hand and have to match UIFeedbackType, so a kind added
    // or renumbered there needs the same change here.
    registry.addEnum<UIFeedbackType>({{"Selection", 0},
                                      {"ImpactLight", 1},
                                      {"ImpactMedium", 2},
                                      {"ImpactHeavy", 3},
                                      {"Success", 4},
                                      {"Warning", 5},
                                      {"Error", 6}});
}
