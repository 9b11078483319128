/*
 * Prepares the interface in two separate steps: one tells a registry which component types and
 * enumeration names scene data may use, the other creates the modules that serve one world.
 * Neither keeps any state of its own.
 */
#include "platform/ui/UiComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/World.h"
#include "platform/ui/BackAction.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EnableBindings.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/FocusRing.h"
#include "platform/ui/FocusRule.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImmediateGui.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiInput.h"

namespace ef {

void registerUiComponents(ComponentRegistry& registry) {
    registry.add<Canvas>();
    registry.add<RectTransform>();
    registry.add<SafeArea>();
    registry.add<Image>();
    registry.add<Text>();
    registry.add<Button>();
    registry.add<Joystick>();
    registry.add<FocusRule>();
    registry.add<FocusRing>();
    registry.add<BackAction>();
    registry.add<EnableBindings>();
    registry.addEnum<CanvasScaleMode>(
        {{"ConstantPixelSize", 0}, {"ScaleWithScreenSize", 1}, {"FitInSafeArea", 2}});
    registry.addEnum<ImageType>({{"Simple", 0}, {"Filled", 1}, {"Sliced", 2}});
    registry.addEnum<FillMethod>({{"Horizontal", 0}, {"Vertical", 1}, {"Radial360", 2}});
    // The numbers follow the declaration order of TextAlignment, three to a row: MiddleRight is
    // row 1, column 2, so 1 * 3 + 2 = 5. Reordering the enumerators without this list would make a
    // name select another alignment.
    registry.addEnum<TextAlignment>({{"UpperLeft", 0},
                                     {"UpperCenter", 1},
                                     {"UpperRight", 2},
                                     {"MiddleLeft", 3},
                                     {"MiddleCenter", 4},
                                     {"MiddleRight", 5},
                                     {"LowerLeft", 6},
                                     {"LowerCenter", 7},
                                     {"LowerRight", 8}});
}

void installUiModules(World& world) {
    // Asking for a module is what creates it, so the results are dropped. An enabled button or
    // joystick may already have created this one.
    world.module<UiInput>();
    world.module<FocusNavigator>();
    world.module<ImmediateGui>();
}

}  // namespace ef
