#pragma once
// The unlock display of a new tool in the level's result flow: shows the saved tool's preview each time
// the display is enabled.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace ef {
class Entity;
}

class UnLockedTool : public ef::ComponentOf<UnLockedTool> {
public:
    static void describe(ef::TypeBuilder<UnLockedTool>& t);

    std::vector<ef::Ref<ef::Entity>> Tools;  // one preview object per tool index

    // Activates the preview of the saved "ToolNumber"; the others are left as they are.
    void onEnable() override;
};
