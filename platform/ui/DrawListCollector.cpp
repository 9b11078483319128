/*
 * Differs from collectDrawList only in its interface step, which goes through the member collector
 * instead of collectInterface().
 */
#include "platform/ui/DrawListCollector.h"

#include "platform/render/SceneCollector.h"

namespace ef {

DrawList DrawListCollector::collect(World& world, int width, int height) {
    DrawList list;
    list.width = width;
    list.height = height;
    list.scene = collectScene(world);
    list.interface = interface_.collect(world, height);
    return list;
}

}  // namespace ef
