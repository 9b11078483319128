#pragma once
// The menu scene's controller: the coin balance, the two upgrades on one price curve (tool scale and push
// power), the collection of coins earned while the game was away, the skin panel and the play button.
// Its state lives in the PrefStore; the fields below are working copies repainted by SetPowers.

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace ef {
class Button;
class Entity;
class Image;
class PrefStore;
class Sprite;
class Text;
}  // namespace ef

class MainMenu : public ef::ComponentOf<MainMenu> {
public:
    static void describe(ef::TypeBuilder<MainMenu>& t);

    std::vector<ef::Ref<ef::Button>>
        Btn_ChracterSelectionButton;                   // skin buttons, named "0", "1", ... by position
    std::shared_ptr<ef::Sprite> Btn_SelectedSpriite;   // background of the selected skin's button
    std::shared_ptr<ef::Sprite> Btn_UnSelectedSprite;  // background of an unlocked, unselected skin's button
    std::shared_ptr<ef::Sprite> Btn_LockedSprite;      // background of a locked skin's button
    int Selectednumber = 0;                            // skin chosen on the panel, stored when it is left
    std::vector<ef::Ref<ef::Entity>> Panels;           // 0: home panel, 1: skin panel
    ef::Ref<ef::Text> Txt_Coins;                       // the coin balance
    ef::Ref<ef::Image> img_PlayerSelected;             // large picture of the selected skin
    int PowerLevel = 0;                                // copy of the saved push-power level
    int ScaleLevel = 0;                                // copy of the saved tool-scale level
    ef::Ref<ef::Text> Txt_ScaleLevel;                  // "Lvl " and the scale level
    ef::Ref<ef::Text> Txt_PowerLevel;                  // "Lvl " and the power level
    ef::Ref<ef::Text> Txt_Rs_ScaleLevel;               // "$" and the price of the next scale level
    ef::Ref<ef::Text> Txt_Rs_PowerLevel;               // "$" and the price of the next power level
    ef::Ref<ef::Text> Txt_Rs_OfflineEarnningLevel;     // "$ " and the offline coins ready to collect
    ef::Ref<ef::Button> Btn_ScaleLevel;                // buys a scale level (UpdateScale)
    ef::Ref<ef::Button> Btn_PowerLevel;                // buys a power level (UpdatePower)
    ef::Ref<ef::Button> Btn_OfflineEarnnig;            // collects offline coins (CheckOffLineEarning)

    // Start-up before the first frame: frame rate 60, haptics on, skin buttons painted, shop repainted.
    void onStart() override;

    // The play button: loads the level scene "1" in the background.
    void LoadNextLevel();
    // Purchase buttons: pay the price of the next level and repaint.
    void UpdateScale();
    void UpdatePower();
    // Collect button: credits the offline minutes on offer (at most 60) and saves the store.
    void CheckOffLineEarning();
    // Price in coins of the next level after owning `num` levels of either upgrade; clamped to the int range.
    static int GetMoney(int num);
    // Repaints balance, levels, prices, purchase buttons and the offline offer from the store and the clock.
    void SetPowers();
    // Paints the skin buttons from the saved unlocked and chosen skins.
    void AtStart();

    // Skin panel (MainMenuSkins.cpp).
    void SkinShotButton();
    void FromSkinToHome();
    void CharcterSelectionButtonClick(ef::Button* b);

    // The balance and offline minutes on offer as of the last SetPowers (for tests and reports).
    int coinBalance() const { return totalCoins; }
    int offlineMinutesOffered() const { return multiplier; }

private:
    // Buys one level of the upgrade whose copy is `level`, stored under `key`.
    void buyLevel(int& level, const char* key);
    // Paints every skin button with `unlocked` as the highest unlocked skin and `selected` as the chosen one.
    void paintSkinButtons(int unlocked, int selected);
    void showPanel(int shown, int hidden);
    ef::PrefStore& prefs() const;

    int totalCoins = 0;  // copy of the coin balance
    int multiplier = 0;  // whole offline minutes that can be collected, at most 60 once SetPowers has run
};
