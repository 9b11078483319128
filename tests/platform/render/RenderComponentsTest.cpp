// The rendering components are known to the registry that scene files are loaded through.

#include <gtest/gtest.h>

#include "platform/core/ComponentRegistry.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderComponents.h"

namespace {

TEST(RenderComponents, RegistryKnowsTheTypesAndRendererReferences) {
    ef::ComponentRegistry registry;
    ef::registerRenderComponents(registry);
    for (const char* name : {"MeshFilter", "MeshRenderer", "SkinnedMeshRenderer", "Camera"}) {
        EXPECT_NE(registry.find(name), nullptr) << name;
    }
    ASSERT_NE(registry.find("MeshRenderer")->findField("materials"), nullptr);
    // A field that accepts any renderer (a skinned one included).
    EXPECT_NE(registry.findReference(typeid(ef::Ref<ef::Renderer>)), nullptr);
}

}  // namespace
