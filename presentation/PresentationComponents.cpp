/*
 * Makes the folder's component types known to the registry, one add call per type, so that scene
 * files can use them. A new component takes two edits here: its header among the includes and its
 * line in the function.
 */
#include "presentation/PresentationComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "presentation/EdgeCue.h"
#include "presentation/FeverStrikeFeedback.h"
#include "presentation/FillObject.h"
#include "presentation/FirstLevelHint.h"
#include "presentation/FrameTimeLabel.h"
#include "presentation/KnockoutCueSource.h"
#include "presentation/KnockoutEdgeCues.h"
#include "presentation/OffscreenMarker.h"
#include "presentation/OffscreenMarkersCameraScript.h"
#include "presentation/Pattern.h"
#include "presentation/PatternLayout.h"
#include "presentation/PauseMenu.h"
#include "presentation/QuitPrompt.h"
#include "presentation/SettingsPanel.h"
#include "presentation/Spinner.h"
#include "presentation/VertexColours.h"

void registerPresentationComponents(ef::ComponentRegistry& registry) {
    // each component type of this folder is added here as it is written
    registry.add<OffscreenMarker>();
    registry.add<OffscreenMarkersCameraScript>();
    registry.add<VertexColours>();
    registry.add<FillObject>();
    registry.add<Pattern>();
    registry.add<PauseMenu>();
    registry.add<SettingsPanel>();
    registry.add<QuitPrompt>();
    registry.add<FirstLevelHint>();
    registry.add<FrameTimeLabel>();
    // A PatternLayout must sit after the Pattern on its entity; that is the order of components
    // there, not the order of these lines.
    registry.add<PatternLayout>();
    registry.add<FeverStrikeFeedback>();
    registry.add<EdgeCue>();
    registry.add<KnockoutEdgeCues>();
    registry.add<KnockoutCueSource>();
    registry.add<Spinner>();
}
