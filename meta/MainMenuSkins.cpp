// The menu's skin panel: painting the skin buttons, choosing a skin and switching between the panels.

#include <charconv>
#include <string>
#include <system_error>

#include "meta/MainMenu.h"
#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Sprite.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "state/PrefKeys.h"

namespace {

constexpr int kHomePanel = 0;
constexpr int kSkinPanel = 1;

// The skin index a button's name gives ("0", "1", ...), or -1 when the name is not a decimal number.
int skinIndexOf(const ef::Entity& button) {
    const std::string& name = button.name();
    int index = -1;
    // from_chars takes no leading spaces or plus sign and stops at the first character that is not
    // part of the number. Comparing `end` with the end of the name therefore rejects "3a", where
    // parsing alone would give 3. "-2" parses in full and is turned away by the sign test, and a
    // number too large for int comes back as an error.
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), index);
    if (error != std::errc() || end != name.data() + name.size() || name.empty() || index < 0) return -1;
    return index;
}

}  // namespace

// Loading Selectednumber here matters even if no skin is clicked: FromSkinToHome writes that field
// back unconditionally, so it has to hold the saved choice from the start.
void MainMenu::AtStart() {
    const ef::PrefStore& store = prefs();
    const int unlocked = store.getInt(prefkeys::MaterialNumber);
    const int selected = store.getInt(prefkeys::SelectedNumber);
    Selectednumber = selected;
    paintSkinButtons(unlocked, selected);
}

// Goes by position in the list, while a click goes by the button's name, so the two must agree.
// The selected test comes first and wins over the lock test. With unlocked 3 and selected 1,
// button 1 gets the selected background, 0, 2 and 3 the unselected one, and 4 onwards the locked
// one.
void MainMenu::paintSkinButtons(int unlocked, int selected) {
    for (std::size_t i = 0; i < Btn_ChracterSelectionButton.size(); ++i) {
        ef::Button* button = Btn_ChracterSelectionButton[i].get();
        if (!button) {
            ef::log::warning(
                "MainMenu: Btn_ChracterSelectionButton has no button at index " + std::to_string(i),
                &entity());
            continue;
        }
        const int position = static_cast<int>(i);
        ef::Image* background = button->entity().getComponent<ef::Image>();
        if (position == selected) {
            if (background) background->sprite = Btn_SelectedSpriite;
            // The large picture is borrowed from the image on the button's first child. Without
            // that image a warning is logged and the large picture keeps its former sprite; an
            // unset img_PlayerSelected is passed over silently.
            const ef::Entity* picture = button->entity().child(0);
            const ef::Image* pictureImage = picture ? picture->getComponent<ef::Image>() : nullptr;
            if (ef::Image* large = img_PlayerSelected.get(); large && pictureImage) {
                large->sprite = pictureImage->sprite;
            } else if (!pictureImage) {
                ef::log::warning(
                    "MainMenu: skin button " + std::to_string(i) + " has no picture on its first child",
                    &entity());
            }
        } else if (background) {
            background->sprite = position > unlocked ? Btn_LockedSprite : Btn_UnSelectedSprite;
        }
    }
}

// Changes only the working copy and the painting. The choice reaches the store when FromSkinToHome
// runs.
void MainMenu::CharcterSelectionButtonClick(ef::Button* b) {
    if (!b) return;
    const int index = skinIndexOf(b->entity());
    if (index < 0) {
        ef::log::warning("MainMenu: skin button '" + b->entity().name() + "' is not named by its skin number",
                         &entity());
        return;
    }
    const ef::PrefStore& store = prefs();
    const int unlocked = store.getInt(prefkeys::MaterialNumber);
    // A locked click leaves the buttons as they are but puts the choice back to the saved one.
    Selectednumber = store.getInt(prefkeys::SelectedNumber);
    // The highest unlocked skin itself may be chosen: with 3 unlocked, index 3 goes on and index 4
    // returns.
    if (index > unlocked) return;
    paintSkinButtons(unlocked, index);
    Selectednumber = index;
}

void MainMenu::SkinShotButton() {
    showPanel(kSkinPanel, kHomePanel);
}

void MainMenu::FromSkinToHome() {
    prefs().setInt(prefkeys::SelectedNumber, Selectednumber);
    showPanel(kHomePanel, kSkinPanel);
}

// Each panel is looked up separately, so a missing one is logged and the other is still switched.
// Hiding comes first, so the two are not active together during the change. Only the upper bound
// of an index is tested, so callers must not pass a negative one.
void MainMenu::showPanel(int shown, int hidden) {
    const auto panelAt = [this](int index) -> ef::Entity* {
        if (index < static_cast<int>(Panels.size())) {
            if (ef::Entity* panel = Panels[static_cast<std::size_t>(index)].get()) return panel;
        }
        ef::log::warning("MainMenu: Panels has no object at index " + std::to_string(index), &entity());
        return nullptr;
    };
    if (ef::Entity* panel = panelAt(hidden)) panel->setActive(false);
    if (ef::Entity* panel = panelAt(shown)) panel->setActive(true);
}
