#pragma once
// A tool's normal and fever looks.

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Entity.h"
#include "platform/core/Ref.h"

namespace ef {
class Material;
class MeshRenderer;
}  // namespace ef

class TextureAnimation;

class ToolProperties : public ef::ComponentOf<ToolProperties> {
public:
    static void describe(ef::TypeBuilder<ToolProperties>& t);

    std::vector<std::shared_ptr<ef::Material>> Mats;  // 0 normal, 1 fever
    ef::Ref<ef::MeshRenderer> _mesh;                  // the tool's mesh
    ef::Ref<ef::Entity> FevarBarsfx;                  // effect shown while the meter is full
    ef::Ref<TextureAnimation> _texAnimation;          // the tool's material animator

    void ChangeMat();
    void ChangeMatReverse();
};
