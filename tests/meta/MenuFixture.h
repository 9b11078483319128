/*
 * Builds the menu's entities in code and wires them both ways: the menu's fields refer to the
 * widgets, and a press on a button calls a named operation on the menu. The constructor runs no
 * frame, so a test can change preferences or widgets before start() takes the first step. The raw
 * pointers kept for tests refer to objects owned by the world and last no longer than it does.
 * Saved values are checked through a second world reading the same folder. The local clock is set
 * outside the world, so the destructor has to release it.
 */
#pragma once
// A headless menu: the shop's labels and buttons (bound to the menu's operations as the scene binds
// them), a row of skin buttons named by position with a picture on their first child, the two panels,
// the offline clock, and a PrefStore in a temporary folder.

#include <memory>
#include <string>
#include <vector>

#include "meta/MainMenu.h"
#include "meta/OffLineEarning.h"
#include "platform/app/LocalTime.h"
#include "platform/core/World.h"
#include "platform/render/Sprite.h"
#include "platform/store/DurableWriter.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/HapticFeedback.h"
#include "state/PrefKeys.h"
#include "tests/support/TempFolder.h"

namespace eftest {

// The sprite has no picture data; its name is what lets skinBackground() tell one from another.
inline std::shared_ptr<ef::Sprite> namedSprite(const std::string& name) {
    return std::make_shared<ef::Sprite>(nullptr, ef::Rect{}, name);
}

struct MenuFixture {
    // Declared first so that it is destroyed last: the world and its store are gone before the
    // folder is. The prefs reference in turn needs the world to be built already.
    eftest::TempFolder folder;
    ef::World world;
    ef::PrefStore& prefs = world.module<ef::PrefStore>();
    MainMenu* menu = nullptr;
    OffLineEarning* clock = nullptr;
    ef::Text* coins = nullptr;
    ef::Text* scaleLevel = nullptr;
    ef::Text* powerLevel = nullptr;
    ef::Text* scalePrice = nullptr;
    ef::Text* powerPrice = nullptr;
    ef::Text* offlineOffer = nullptr;
    ef::Button* buyScale = nullptr;
    ef::Button* buyPower = nullptr;
    ef::Button* collect = nullptr;
    ef::Button* play = nullptr;
    ef::Button* openSkins = nullptr;
    ef::Button* back = nullptr;
    // Index i means the same skin here, in pictures and in the menu's own button list.
    std::vector<ef::Button*> skins;
    std::vector<std::shared_ptr<ef::Sprite>> pictures;  // the picture on each skin button's child
    ef::Image* large = nullptr;
    ef::Entity* home = nullptr;
    ef::Entity* skinPanel = nullptr;

    explicit MenuFixture(int skinCount = 10) {
        // The store is opened and the clock fixed before any component is added, because
        // OffLineEarning measures the time away as soon as it is enabled. A new folder holds no
        // stored time, so it starts at 0 minutes.
        prefs.open(folder.path());
        ef::local_clock::set(ef::LocalDateTime{2026, 12, 23, 10, 0, 0});
        clock = &world.createEntity("OffLineEarning").addComponent<OffLineEarning>();

        ef::Entity& menuEntity = world.createEntity("Menu");
        menu = &menuEntity.addComponent<MainMenu>();
        home = &world.createEntity("Home");
        skinPanel = &world.createEntity("SkinPanel");
        // The back button and the skin buttons are children of this panel, so they stay inactive
        // until it is opened.
        skinPanel->setActive(false);
        // The order counts: home is panel 0 and the skins are panel 1.
        menu->Panels = {home, skinPanel};
        menu->Btn_SelectedSpriite = namedSprite("selected");
        menu->Btn_UnSelectedSprite = namedSprite("unselected");
        menu->Btn_LockedSprite = namedSprite("locked");

        coins = &label("Coins", menu->Txt_Coins);
        scaleLevel = &label("ScaleLevel", menu->Txt_ScaleLevel);
        powerLevel = &label("PowerLevel", menu->Txt_PowerLevel);
        scalePrice = &label("ScalePrice", menu->Txt_Rs_ScaleLevel);
        powerPrice = &label("PowerPrice", menu->Txt_Rs_PowerLevel);
        offlineOffer = &label("OfflineOffer", menu->Txt_Rs_OfflineEarnningLevel);
        // Operations are given as strings, so a name that does not match one of the menu's
        // operations still compiles.
        buyScale = &button("UpgradeScale", "UpdateScale", home);
        buyPower = &button("UpgradePower", "UpdatePower", home);
        collect = &button("Offline", "CheckOffLineEarning", home);
        play = &button("Play", "LoadNextLevel", home);
        openSkins = &button("Skins", "SkinShotButton", home);
        back = &button("Back", "FromSkinToHome", skinPanel);
        // The menu itself refers to these three buttons; play, openSkins and back reach it only
        // through their bindings.
        menu->Btn_ScaleLevel = buyScale;
        menu->Btn_PowerLevel = buyPower;
        menu->Btn_OfflineEarnnig = collect;
        large = &world.createEntity("Selected", home).addComponent<ef::Image>();
        menu->img_PlayerSelected = large;

        for (int i = 0; i < skinCount; ++i) {
            ef::Button& skin = button(std::to_string(i), "CharcterSelectionButtonClick", skinPanel);
            // The button passes itself as the argument, so that one shared operation can tell
            // which skin was pressed. front() is the binding button() has just added with an empty
            // argument.
            skin.onPress.front().argument = ef::Ref<ef::Object>(&skin);
            // This image is the background that skinBackground() reads; the skin's picture is a
            // separate image on the child.
            skin.entity().addComponent<ef::Image>();
            pictures.push_back(namedSprite("picture " + std::to_string(i)));
            world.createEntity("Picture", &skin.entity()).addComponent<ef::Image>().sprite = pictures.back();
            skins.push_back(&skin);
            menu->Btn_ChracterSelectionButton.emplace_back(&skin);
        }
    }
    // Lets go of the fixed time, so that tests run later in the same process do not inherit it.
    ~MenuFixture() { ef::local_clock::set(std::nullopt); }
    // A copy would keep pointers and references into the first fixture's world.
    MenuFixture(const MenuFixture&) = delete;
    MenuFixture& operator=(const MenuFixture&) = delete;

    // Runs the first frame: the menu's start-up.
    void start() { world.step(); }

    // The background sprite name of skin button i.
    std::string skinBackground(int i) const {
        const auto& sprite = skins[static_cast<std::size_t>(i)]->entity().getComponent<ef::Image>()->sprite;
        return sprite ? sprite->name() : "none";
    }

    // What a fresh world would read from the saved file, once the writer has made what was handed to it.
    int savedInt(const char* key, int defaultValue = 0) {
        // Pending writes have to be finished first, or the second world could read an older file.
        // A value that was set but never saved comes back as defaultValue.
        world.module<ef::DurableWriter>().finish();
        ef::World other;
        auto& store = other.module<ef::PrefStore>();
        store.open(folder.path());
        return store.getInt(key, defaultValue);
    }

private:
    // The field is taken by reference, so the menu's own slot is filled while the caller keeps a
    // pointer to the same label.
    ef::Text& label(const std::string& name, ef::Ref<ef::Text>& field) {
        ef::Text& text = world.createEntity(name, home).addComponent<ef::Text>();
        field = &text;
        return text;
    }
    ef::Button& button(const std::string& name, const char* operation, ef::Entity* parent) {
        ef::Button& b = world.createEntity(name, parent).addComponent<ef::Button>();
        b.onPress.push_back(ef::OperationBinding{menu, operation, {}});
        return b;
    }
};

}  // namespace eftest
