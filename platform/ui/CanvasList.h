#pragma once
// CanvasList: the world's live canvases (world.module<ef::CanvasList>()). A canvas joins while it is enabled
// on an active entity and leaves when it stops, so that drawing and pointer input find the interfaces
// without searching the scene for them every frame.

#include <vector>

#include "platform/core/Module.h"
#include "platform/core/Ref.h"

namespace ef {

class Canvas;

class CanvasList final : public Module {
public:
    static constexpr ModuleOrder kOrder = ModuleOrder::Canvas;
    explicit CanvasList(World& world) : Module(world) {}

    // The live canvases in drawing order: increasing sortOrder, ties in hierarchy order (a parent before
    // its children, earlier siblings first). Later ones are drawn over and take the pointer first.
    std::vector<Canvas*> inDrawOrder() const;

    void add(Canvas& canvas);
    void remove(Canvas& canvas);

private:
    std::vector<Ref<Canvas>> canvases_;  // in the order they became live
};

}  // namespace ef
