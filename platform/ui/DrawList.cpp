/*
 * Fills one frame's list; only the height reaches the interface's collector, while the width is
 * just recorded.
 */
#include "platform/ui/DrawList.h"

#include "platform/render/SceneCollector.h"
#include "platform/ui/InterfaceCollector.h"

namespace ef {

DrawList collectDrawList(World& world, int width, int height) {
    DrawList list;
    list.width = width;
    list.height = height;
    list.scene = collectScene(world);
    list.interface = collectInterface(world, height);
    return list;
}

}  // namespace ef
