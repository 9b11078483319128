/*
 * Initialises the session analytics SDK, reached through the world's set of outside SDKs, when the
 * component starts.
 */
#include "services/Corvane_Game_Analytics.h"

#include "platform/sdk/OutsideSdks.h"

void Corvane_Game_Analytics::describe(ef::TypeBuilder<Corvane_Game_Analytics>& type) {
    type.name("Corvane_Game_Analytics");
}

void Corvane_Game_Analytics::onStart() {
    ef::OutsideSdks::of(world()).sessionAnalytics().initialise();
}
