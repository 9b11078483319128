#include "platform/ui/CanvasList.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/ui/Canvas.h"

namespace ef {

namespace {

// The entity's place in the hierarchy as child indices from the top level: comparing two such paths
// gives the order of a walk that visits parents before children.
std::vector<int> placeOf(const Entity& entity, const World& world) {
    std::vector<int> path;
    for (const Entity* e = &entity; e; e = e->parent()) {
        int index = 0;
        if (const Entity* parent = e->parent()) {
            while (index < parent->childCount() && parent->child(index) != e) ++index;
        } else {
            // A top-level entity has no parent to count in, so its index is its position among the
            // world's roots.
            const auto& roots = world.roots();
            while (index < static_cast<int>(roots.size()) &&
                   roots[static_cast<std::size_t>(index)].get() != e)
                ++index;
        }
        path.push_back(index);
    }
    // The walk went from the entity upwards, but comparison must start at the root. The third
    // child of the first root gets {0, 2}; its parent's {0} is a prefix and so sorts before it.
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace

std::vector<Canvas*> CanvasList::inDrawOrder() const {
    struct Placed {
        Canvas* canvas;
        std::vector<int> place;
    };
    std::vector<Placed> placed;
    for (const Ref<Canvas>& ref : canvases_) {
        if (Canvas* canvas = ref.get(); canvas && canvas->isActiveAndEnabled()) {
            placed.push_back({canvas, placeOf(canvas->entity(), world())});
        }
    }
    // Stable: two canvases of one entity keep the order they were added in, with every standard library.
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        return a.canvas->sortOrder != b.canvas->sortOrder ? a.canvas->sortOrder < b.canvas->sortOrder
                                                          : a.place < b.place;
    });
    std::vector<Canvas*> out;
    out.reserve(placed.size());
    for (const Placed& p : placed) out.push_back(p.canvas);
    return out;
}

void CanvasList::add(Canvas& canvas) {
    canvases_.emplace_back(canvas);
}

void CanvasList::remove(Canvas& canvas) {
    // Dead references are swept out along with the canvas that leaves.
    std::erase_if(canvases_, [&](const Ref<Canvas>& ref) { return !ref || ref.get() == &canvas; });
}

}  // namespace ef
