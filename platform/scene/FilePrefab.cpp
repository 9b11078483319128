#include "platform/scene/FilePrefab.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace ef {

Entity& FilePrefab::build(World& world, Entity* parent) const {
    if (!description) {
        // Only a template whose own file was refused can get here: the load that refused it failed.
        log::error(file_ + ": the template was refused when it was read; spawning an empty entity");
        return world.createEntity(file_, parent);
    }
    std::string error;
    Entity& built = DescriptionBuilder::buildTemplate(world, *description, parent, error);
    if (!error.empty()) log::error(file_ + ": " + error, &built);
    return built;
}

}  // namespace ef
