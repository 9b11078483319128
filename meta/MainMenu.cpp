// The menu's shop: start-up, the price curve, purchases, the offline offer and its collection, play.

#include "meta/MainMenu.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "meta/OffLineEarning.h"
#include "platform/app/Application.h"
#include "platform/audio/AudioService.h"
#include "platform/core/FloatMath.h"
#include "platform/core/Log.h"
#include "platform/core/SaturatingMath.h"
#include "platform/core/World.h"
#include "platform/render/Sprite.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/HapticFeedback.h"
#include "services/SoundCues.h"
#include "state/PrefKeys.h"
#include "state/SceneNames.h"

namespace {

constexpr int kMenuFrameRate = 60;      // frames per second while the menu runs
constexpr int kMaxOfflineMinutes = 60;  // minutes of absence paid at most

// Prices of the next level for 0..9 levels owned; from 10 on the curve takes over.
constexpr std::array<int, 10> kPriceTable = {10, 32, 66, 134, 230, 384, 574, 848, 1170, 1600};
constexpr float kCurveBase = 1500.0f;    // coins
constexpr float kCurveGrowth = 0.1571f;  // per level beyond the table
constexpr int kCurveOrigin = 9;          // the level the exponent counts from

void show(const ef::Ref<ef::Text>& label, const std::string& text) {
    if (ef::Text* t = label.get()) t->text = text;
}

void enable(const ef::Ref<ef::Button>& button, bool interactable) {
    if (ef::Button* b = button.get()) b->interactable = interactable;
}

}  // namespace

void MainMenu::describe(ef::TypeBuilder<MainMenu>& t) {
    t.name("MainMenu");
    t.field("Btn_ChracterSelectionButton", &MainMenu::Btn_ChracterSelectionButton);
    t.field("Btn_SelectedSpriite", &MainMenu::Btn_SelectedSpriite);
    t.field("Btn_UnSelectedSprite", &MainMenu::Btn_UnSelectedSprite);
    t.field("Btn_LockedSprite", &MainMenu::Btn_LockedSprite);
    t.field("Selectednumber", &MainMenu::Selectednumber);
    t.field("Panels", &MainMenu::Panels);
    t.field("Txt_Coins", &MainMenu::Txt_Coins);
    t.field("img_PlayerSelected", &MainMenu::img_PlayerSelected);
    t.field("PowerLevel", &MainMenu::PowerLevel);
    t.field("ScaleLevel", &MainMenu::ScaleLevel);
    t.field("Txt_ScaleLevel", &MainMenu::Txt_ScaleLevel);
    t.field("Txt_PowerLevel", &MainMenu::Txt_PowerLevel);
    t.field("Txt_Rs_ScaleLevel", &MainMenu::Txt_Rs_ScaleLevel);
    t.field("Txt_Rs_PowerLevel", &MainMenu::Txt_Rs_PowerLevel);
    t.field("Txt_Rs_OfflineEarnningLevel", &MainMenu::Txt_Rs_OfflineEarnningLevel);
    t.field("Btn_ScaleLevel", &MainMenu::Btn_ScaleLevel);
    t.field("Btn_PowerLevel", &MainMenu::Btn_PowerLevel);
    t.field("Btn_OfflineEarnnig", &MainMenu::Btn_OfflineEarnnig);
    t.operation("LoadNextLevel", &MainMenu::LoadNextLevel);
    t.operation("UpdateScale", &MainMenu::UpdateScale);
    t.operation("UpdatePower", &MainMenu::UpdatePower);
    t.operation("CheckOffLineEarning", &MainMenu::CheckOffLineEarning);
    t.operation("SetPowers", &MainMenu::SetPowers);
    t.operation("AtStart", &MainMenu::AtStart);
    t.operation("SkinShotButton", &MainMenu::SkinShotButton);
    t.operation("FromSkinToHome", &MainMenu::FromSkinToHome);
    t.operation("CharcterSelectionButtonClick", &MainMenu::CharcterSelectionButtonClick);
}

ef::PrefStore& MainMenu::prefs() const {
    return world().module<ef::PrefStore>();
}

void MainMenu::onStart() {
    ef::application::setTargetFrameRate(kMenuFrameRate);
    HapticFeedback::of(world()).SetVibrationOn(true);
    AtStart();
    SetPowers();
}

void MainMenu::LoadNextLevel() {
    world().loadSceneInBackground(scenes::kLevel);
}

int MainMenu::GetMoney(int num) {
    // A negative level can only come from a damaged store; it is priced as the first level.
    if (num < static_cast<int>(kPriceTable.size()))
        return kPriceTable[static_cast<std::size_t>(num < 0 ? 0 : num)];
    // Single precision throughout, as the prices were tuned; rounded to nearest, halves to even.
    const float price = ef::math::exp(kCurveGrowth * static_cast<float>(num - kCurveOrigin)) * kCurveBase;
    // From level 100 on the curve leaves the int range: such a level is never affordable.
    constexpr float kIntLimit = 2147483648.0f;  // 2^31
    if (!(price < kIntLimit)) return std::numeric_limits<int>::max();
    return static_cast<int>(std::nearbyint(price));
}

void MainMenu::SetPowers() {
    ef::PrefStore& store = prefs();
    totalCoins = store.getInt(prefkeys::TotalCoins);
    show(Txt_Coins, std::to_string(totalCoins));
    ScaleLevel = store.getInt(prefkeys::ScaleLevel);
    PowerLevel = store.getInt(prefkeys::PowerLevel);
    show(Txt_ScaleLevel, "Lvl " + std::to_string(ScaleLevel));
    show(Txt_PowerLevel, "Lvl " + std::to_string(PowerLevel));
    show(Txt_Rs_ScaleLevel, "$" + std::to_string(GetMoney(ScaleLevel)));
    show(Txt_Rs_PowerLevel, "$" + std::to_string(GetMoney(PowerLevel)));
    // Strictly more than the price: a balance equal to it does not buy.
    enable(Btn_ScaleLevel, totalCoins > GetMoney(ScaleLevel));
    enable(Btn_PowerLevel, totalCoins > GetMoney(PowerLevel));

    const OffLineEarning* clock = OffLineEarning::Instance(world());
    multiplier = clock ? clock->minutes : 0;
    ef::log::debug("multiplier = " + std::to_string(multiplier), &entity());
    if (multiplier > kMaxOfflineMinutes) {
        multiplier = kMaxOfflineMinutes;
    } else if (multiplier <= 0) {
        show(Txt_Rs_OfflineEarnningLevel, "$ 0");
        enable(Btn_OfflineEarnnig, false);
        return;
    }
    enable(Btn_OfflineEarnnig, true);
    const std::int64_t offer = static_cast<std::int64_t>(multiplier) *
                               store.getInt(prefkeys::P_OffLineEarning, prefkeys::kDefaultOffLineEarning);
    show(Txt_Rs_OfflineEarnningLevel, "$ " + std::to_string(ef::saturatingAdd(0, offer)));
}

void MainMenu::UpdateScale() {
    buyLevel(ScaleLevel, prefkeys::ScaleLevel);
}

void MainMenu::UpdatePower() {
    buyLevel(PowerLevel, prefkeys::PowerLevel);
}

void MainMenu::buyLevel(int& level, const char* key) {
    // The button is enabled only while the balance exceeds the price, so the balance is not tested here.
    ef::PrefStore& store = prefs();
    totalCoins = ef::saturatingAdd(totalCoins, -static_cast<std::int64_t>(GetMoney(level)));
    store.setInt(prefkeys::TotalCoins, totalCoins);
    show(Txt_Coins, std::to_string(totalCoins));
    level = ef::saturatingAdd(level, 1);
    store.setInt(key, level);
    world().module<ef::AudioService>().play(cues::kPurchase);
    SetPowers();
}

void MainMenu::CheckOffLineEarning() {
    if (multiplier < 1) return;
    ef::PrefStore& store = prefs();
    const std::int64_t reward = static_cast<std::int64_t>(multiplier) *
                                store.getInt(prefkeys::P_OffLineEarning, prefkeys::kDefaultOffLineEarning);
    // Credited to the stored balance, not the copy: the store is the truth if they differ.
    store.setInt(prefkeys::TotalCoins, ef::saturatingAdd(store.getInt(prefkeys::TotalCoins), reward));
    totalCoins = ef::saturatingAdd(totalCoins, reward);
    show(Txt_Coins, std::to_string(totalCoins));
    store.save();
    if (OffLineEarning* clock = OffLineEarning::Instance(world())) clock->minutes = 0;
    world().module<ef::AudioService>().play(cues::kCollect);
    SetPowers();
}
