#pragma once
// The live particles as quads that face a camera, batched by texture: what a pass draws of the particle
// system. Sparks (a look with stretch) lie long along their motion as the eye sees it; fluttering ones
// narrow as they turn over.

#include <vector>

#include "platform/core/Math.h"
#include "platform/render/SceneDrawList.h"

namespace ef {

class ParticleSystem;

// Appends every live particle of `system`, seen by a camera turned by `cameraRotation`, to the batch of
// its texture in `batches` (a new batch for a texture not yet there).
void appendParticleBillboards(const ParticleSystem& system, Quat cameraRotation,
                              std::vector<ParticleBatch>& batches);

}  // namespace ef
