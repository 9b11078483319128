/*
 * Builds the flat floor plan that players walk by from the colliders and meshes of the active
 * environment. Blocks are gathered with their local boxes, then placed in the world and sorted by
 * the height of their top and bottom into floor pieces, obstacles or neither. The result reaches
 * the caller only once it has a floor, so a failed read can simply be tried again on a later
 * frame.
 */
#include "app/bot/LevelView.h"

#include <cmath>
#include <vector>

#include "match/GamePlay.h"
#include "match/LevelComplete.h"
#include "match/NextRound.h"
#include "match/OutColiderWall.h"
#include "match/OutCollider.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/MeshFilter.h"

namespace edgefall::bot {

namespace {

constexpr float kFloorTolerance = 0.3f;  // metres: slabs whose top is this close to the walkable height

// A collider on a rigidbody is left out because it can move, while the view is read once per
// level.
bool isFloorCollider(const ef::Collider& c) {
    const ef::Entity& e = c.entity();
    return !c.isTrigger() && !e.getComponent<OutCollider>() && !e.getComponent<OutColiderWall>() &&
           !e.getComponent<LevelComplete>() && !e.getComponent<NextRound>() && !c.attachedRigidbody();
}

// A solid block: its box in the world (a box collider's, or a drawn box mesh's).
struct Block {
    // A reference, so a block must not outlive the scenery it was read from.
    const ef::Transform& pose;
    ef::Vec3 localCentre;
    ef::Vec3 localSize;
};

std::vector<Block> blocksOf(ef::Entity& scenery) {
    // Solid boxes are slabs and obstacles; a floor that collides as one mesh is read from the slabs it is
    // drawn as (its children's box meshes).
    std::vector<Block> blocks;
    std::vector<ef::Collider*> solids;
    scenery.getComponentsInChildren(solids);
    for (const ef::Collider* solid : solids) {
        if (!isFloorCollider(*solid)) continue;
        if (const auto* box = dynamic_cast<const ef::BoxCollider*>(solid)) {
            blocks.push_back({box->transform(), box->center(), box->size()});
        } else if (dynamic_cast<const ef::MeshCollider*>(solid)) {
            std::vector<ef::MeshFilter*> slabs;
            solid->entity().getComponentsInChildren(slabs);
            // The mesh's bounds stand for the slab, which fits only while the mesh itself is a
            // box.
            for (const ef::MeshFilter* slab : slabs) {
                if (!slab->sharedMesh()) continue;
                const ef::Bounds& local = slab->sharedMesh()->bounds();
                blocks.push_back({slab->transform(), local.center, local.size()});
            }
        }
    }
    return blocks;
}

}  // namespace

bool readLevelView(const GamePlay& play, LevelView& view) {
    const int e = play.EnvironmentNumber;
    if (e < 0 || e >= static_cast<int>(play.Environments.size())) return false;
    ef::Entity* scenery = play.Environments[static_cast<std::size_t>(e)].get();
    if (!scenery || !scenery->activeInHierarchy()) return false;
    LevelView read;
    for (const Block& block : blocksOf(*scenery)) {
        const ef::Transform& pose = block.pose;
        const ef::Vec3 size = block.localSize * pose.lossyScale();
        // The local offset is scaled before it is rotated. An unrotated block at y 0 with local
        // centre y 0.5, size y 1 and scale y 2 gets centre y 1, top 2 and bottom 0.
        const ef::Vec3 centre = pose.position() + pose.rotation() * (block.localCentre * pose.lossyScale());
        // Half the height is taken straight up, which holds for blocks turned only about the
        // vertical axis.
        const float top = centre.y + size.y / 2;
        const float bottom = centre.y - size.y / 2;
        const FloorPiece footprint{ef::Vec2(centre.x, centre.z), ef::Vec2(size.x / 2, size.z / 2),
                                   ef::eulerFromRotation(pose.rotation()).y};
        // With the walkable height at h, a top at h + 0.2 is floor, and a block from h to h + 1 is
        // an obstacle. One starting at h + 0.5 hangs clear and one ending at h - 1 lies below, so
        // both are dropped.
        if (std::fabs(top - read.arena.height) <= kFloorTolerance) {
            read.arena.pieces.push_back(footprint);
        } else if (bottom <= read.arena.height + kFloorTolerance &&
                   top > read.arena.height + kFloorTolerance) {
            read.arena.obstacles.push_back(footprint);  // stands on the floor: walk round it
        }
    }
    if (read.arena.pieces.empty()) return false;
    // Either reference stays empty when the environment lacks that component, so users must check
    // for null.
    if (NextRound* gate = scenery->getComponentInChildren<NextRound>()) read.nextRound = &gate->entity();
    if (LevelComplete* end = scenery->getComponentInChildren<LevelComplete>()) read.finish = &end->entity();
    view = std::move(read);
    return true;
}

}  // namespace edgefall::bot
