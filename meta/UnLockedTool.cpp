// The tool unlock display.

#include "meta/UnLockedTool.h"

#include <string>

#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/store/PrefStore.h"
#include "state/Progress.h"

void UnLockedTool::describe(ef::TypeBuilder<UnLockedTool>& t) {
    t.name("UnLockedTool");
    t.field("Tools", &UnLockedTool::Tools);
}

void UnLockedTool::onEnable() {
    const int tool = progress::toolNumber(world().module<ef::PrefStore>());
    if (tool >= 0 && tool < static_cast<int>(Tools.size())) {
        if (ef::Entity* preview = Tools[static_cast<std::size_t>(tool)].get()) {
            preview->setActive(true);
            return;
        }
    }
    // A stored tool past the previews (the tool counter can exceed the last tool): nothing to show.
    ef::log::warning("UnLockedTool: Tools has no object at index " + std::to_string(tool), &entity());
}
