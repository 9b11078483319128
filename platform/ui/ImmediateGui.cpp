/*
 * Runs the world's drawing hooks in passes, with a Layout pass ahead of each Input or Repaint
 * pass. Only Repaint records draws, so the extra passes add no duplicates.
 */
#include "platform/ui/ImmediateGui.h"

#include "platform/core/World.h"

namespace ef {

void ImmediateGui::runPass(GuiEvent event) {
    draw_.beginPass(event);
    world().runImmediateGui(event);
    draw_.endPass();
}

void ImmediateGui::onRender(float /*frameSeconds*/) {
    draw_.clear();
    const Input& input = world().input();
    if (input.pointerPressedThisFrame() || input.pointerReleasedThisFrame()) {
        runPass(GuiEvent::Layout);
        runPass(GuiEvent::Input);
    }
    runPass(GuiEvent::Layout);
    runPass(GuiEvent::Repaint);
}

}  // namespace ef
