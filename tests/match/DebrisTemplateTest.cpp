// The debris templates as the level loads them: pieces with rigid bodies, one material shared by the
// template's pieces and its ZombiePieces, a skin texture per enemy material number.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "enemies/EnemiesComponents.h"
#include "match/MatchComponents.h"
#include "match/ZombiePieces.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/EngineComponents.h"
#include "platform/scene/SceneLibrary.h"
#include "player/PlayerComponents.h"
#include "presentation/PresentationComponents.h"

namespace {

// Loads both debris prefabs through the real component registry, spawns each into a world of its
// own and checks what ZombiePieces does to the copy. The skins are tried first through ChangeMats,
// and only then is the world stepped, so the pieces' velocities are read right after the burst.
const std::filesystem::path kData = std::filesystem::path(EDGEFALL_SOURCE_DIR) / "data";

TEST(DebrisTemplate, PiecesShareTheSkinnedMaterialAndAThirdAreThrown) {
    ef::ComponentRegistry registry;
    ef::registerEngineComponents(registry);
    registerMatchComponents(registry);
    registerPlayerComponents(registry);
    registerEnemiesComponents(registry);
    registerPresentationComponents(registry);  // the knock-out's cue at the screen edge
    ef::SceneLibrary library(registry, kData);
    for (const char* file : {"prefabs/debris.prefab.json", "prefabs/debris_big.prefab.json"}) {
        SCOPED_TRACE(file);
        auto loaded = library.prefab(file);
        ASSERT_TRUE(loaded) << loaded.error().line();
        ef::World world;
        ef::Entity& copy = world.spawn(*loaded.value(), {0, 5, 0}, ef::identityRotation());
        auto* debris = copy.getComponent<ZombiePieces>();
        ASSERT_NE(debris, nullptr);
        ASSERT_EQ(debris->_tex.size(), 5u);
        ASSERT_GE(copy.childCount(), 9);
        for (int m = 4; m >= 0; --m) {
            debris->ChangeMats(m);
            EXPECT_EQ(debris->_mat->getTexture("_MainTex"), debris->_tex[static_cast<std::size_t>(m)]);
        }
        int risers = 0;
        world.step(ef::Clock::kFixedStep);  // the burst acts over this frame's one physics step
        for (int j = 0; j < copy.childCount(); ++j) {
            ef::Entity& piece = *copy.child(j);
            ASSERT_NE(piece.getComponent<ef::Rigidbody>(), nullptr);
            auto* renderer = piece.getComponent<ef::MeshRenderer>();
            ASSERT_NE(renderer, nullptr);
            EXPECT_EQ(renderer->sharedMaterial().get(), debris->_mat.get()) << "piece " << j;
            risers += piece.getComponent<ef::Rigidbody>()->velocity().y > 5.0f ? 1 : 0;
        }
        EXPECT_EQ(risers, copy.childCount() / 3);
    }
}

}  // namespace
