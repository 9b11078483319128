#pragma once
// The unlock display of a new skin in the level's result flow: dresses a preview character in the skin
// just unlocked, once, before its first frame.

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace ef {
class Entity;
class Material;
class SkinnedMeshRenderer;
}  // namespace ef

class UnLockedPlayer : public ef::ComponentOf<UnLockedPlayer> {
public:
    static void describe(ef::TypeBuilder<UnLockedPlayer>& t);

    std::vector<std::shared_ptr<ef::Material>> _mats;  // body materials, indexed by skin
    ef::Ref<ef::SkinnedMeshRenderer> Playerskin;       // the preview character's body
    std::vector<ef::Ref<ef::Entity>> Props;            // the preview's accessories (entries 0..8 used)
    ef::Ref<ef::Entity> Uni_Hair;                      // a hair accessory of the preview
    ef::Ref<ef::Entity> Uni_gogals;                    // a goggles accessory of the preview

    // Dresses the preview in GamePlay's unlocked skin.
    void onStart() override;

private:
    void activateProp(int index);
};
