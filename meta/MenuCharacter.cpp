/*
 * Dresses the menu character in one skin at a time, always starting from a reset so that nothing
 * of the previous skin remains. Both entry points end in dress: start-up passes the saved skin,
 * and ShowSelected passes the menu's current choice, or the saved one when no menu is linked.
 * Accessories are settled before the body material is looked up.
 */
#include "meta/MenuCharacter.h"

#include <string>

#include "meta/MainMenu.h"
#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/store/PrefStore.h"
#include "state/PrefKeys.h"

void MenuCharacter::describe(ef::TypeBuilder<MenuCharacter>& t) {
    t.name("MenuCharacter");
    t.field("menu", &MenuCharacter::menu);
    t.field("_mats", &MenuCharacter::_mats);
    t.field("Playerskin", &MenuCharacter::Playerskin);
    t.field("Props", &MenuCharacter::Props);
    t.field("Uni_Hair", &MenuCharacter::Uni_Hair);
    t.field("Uni_gogals", &MenuCharacter::Uni_gogals);
    t.operation("ShowSelected", &MenuCharacter::ShowSelected);
}

void MenuCharacter::onStart() {
    dress(world().module<ef::PrefStore>().getInt(prefkeys::SelectedNumber, 0));
}

// The menu's field can be ahead of the store until the skin panel is left, so it is preferred
// while a menu is linked.
void MenuCharacter::ShowSelected() {
    const MainMenu* chooser = menu.get();
    dress(chooser ? chooser->Selectednumber
                  : world().module<ef::PrefStore>().getInt(prefkeys::SelectedNumber, 0));
}

// Indices outside Props, including the -1 filler of the accessory table, are ignored, so dress can
// pass table entries on unchecked.
void MenuCharacter::setProp(int index, bool active) {
    if (index >= 0 && index < static_cast<int>(Props.size())) {
        if (ef::Entity* prop = Props[static_cast<std::size_t>(index)].get()) prop->setActive(active);
    }
}

void MenuCharacter::dress(int skin) {
    // Undressed first: the previous skin's accessories come off, hair and goggles go back on.
    for (int i = 0; i < static_cast<int>(Props.size()); ++i) setProp(i, false);
    if (Uni_Hair) Uni_Hair->setActive(true);
    if (Uni_gogals) Uni_gogals->setActive(true);
    // The accessories of each skin (-1: none), as the player wears them; skins 5 to 7 wear no hair or
    // goggles.
    constexpr int kAccessories[10][2] = {{0, 1},   {2, 3},   {4, 5},   {6, -1}, {6, -1},
                                         {-1, -1}, {-1, -1}, {-1, -1}, {7, -1}, {8, -1}};
    // Skin 3, for example, has the row {6, -1}: Props[6] is switched on and the -1 does nothing. A
    // skin outside the ten rows gets no accessories.
    if (skin >= 0 && skin < 10) {
        for (const int prop : kAccessories[skin]) setProp(prop, true);
    }
    if (skin >= 5 && skin <= 7) {
        if (Uni_Hair) Uni_Hair->setActive(false);
        if (Uni_gogals) Uni_gogals->setActive(false);
    }
    // Without a material the body keeps the one it has and shown_ keeps its former value, although
    // the accessories have already changed.
    if (skin < 0 || skin >= static_cast<int>(_mats.size()) || !_mats[static_cast<std::size_t>(skin)]) {
        ef::log::warning("MenuCharacter: _mats has no material for skin " + std::to_string(skin), &entity());
        return;
    }
    if (ef::SkinnedMeshRenderer* body = Playerskin.get())
        body->setSharedMaterial(_mats[static_cast<std::size_t>(skin)]);
    shown_ = skin;
}
