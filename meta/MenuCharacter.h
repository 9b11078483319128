#pragma once
// The player's character standing on the menu, dressed in the skin chosen there: the body material and
// accessories of that skin, as the player wears them in play with the first tool. It dresses itself from
// the saved choice before its first frame, and again whenever ShowSelected is called (the skin buttons
// and the skin panel's back button call it after the menu has taken the click), from the menu's
// `Selectednumber`.

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace ef {
class Entity;
class Material;
class SkinnedMeshRenderer;
}  // namespace ef

class MainMenu;

class MenuCharacter : public ef::ComponentOf<MenuCharacter> {
public:
    static void describe(ef::TypeBuilder<MenuCharacter>& t);

    ef::Ref<MainMenu> menu;                            // whose choice it shows
    std::vector<std::shared_ptr<ef::Material>> _mats;  // body material per skin
    ef::Ref<ef::SkinnedMeshRenderer> Playerskin;       // the character's body
    std::vector<ef::Ref<ef::Entity>> Props;            // accessories 0..8
    ef::Ref<ef::Entity> Uni_Hair;                      // hair, worn unless the skin takes it off
    ef::Ref<ef::Entity> Uni_gogals;                    // goggles, likewise

    // Dresses the character in the menu's chosen skin.
    void ShowSelected();
    // The skin it wears now (-1 before it was first dressed).
    int shownSkin() const { return shown_; }

    void onStart() override;

private:
    void dress(int skin);
    void setProp(int index, bool active);

    int shown_ = -1;
};
