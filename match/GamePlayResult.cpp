// The level flow's result window (stars, percentage and coins counting up, then a pulse; the coins banked)
// and the rate prompt's buttons.

#include <functional>
#include <string>

#include "match/GamePlay.h"
#include "match/LevelScore.h"
#include "match/StoreListing.h"
#include "platform/app/Application.h"
#include "platform/app/UrlOpener.h"
#include "platform/audio/AudioService.h"
#include "platform/core/SaturatingMath.h"
#include "platform/core/World.h"
#include "platform/store/PrefStore.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/PrefKeys.h"

namespace {

constexpr float kSegmentSeconds = 1.0f;  // one star fills in this time; the counts last a second per star
constexpr float kPulseSeconds = 1.0f;
const ef::Vec3 kPulseScale{1.5f, 1.5f, 0.0f};  // z 0 on purpose: a flat label has no depth to keep
const ef::Vec3 kRestScale{1.0f, 1.0f, 1.0f};

ef::Ref<ef::Image> starAt(const GamePlay& play, int index) {
    if (index >= static_cast<int>(play.RatingStar.size())) return {};
    return play.RatingStar[static_cast<std::size_t>(index)];
}

// Fills star `index` from what it shows now to `target` over a second, then runs `next` (may be empty).
void fillStar(GamePlay& play, int index, float target, std::function<void()> next) {
    ef::Ref<ef::Image> star = starAt(play, index);
    const float from = star ? star->fillAmount() : 0.0f;
    ef::Tween& tween = play.world().module<ef::TweenSystem>().value(play.entity(), from, target,
                                                                    kSegmentSeconds, [star](float v) {
                                                                        if (star) star->setFillAmount(v);
                                                                    });
    tween.setEase(ef::Ease::Linear);
    if (next) tween.onComplete(std::move(next));
}

// Grows the label to kPulseScale over a second, then snaps it back to its rest scale.
void pulse(GamePlay& play, const ef::Ref<ef::Text>& label) {
    if (!label) return;
    ef::Ref<ef::Entity> target = &label->entity();
    play.world()
        .module<ef::TweenSystem>()
        .vectorTo(
            play.entity(), [target] { return target ? target->transform().localScale() : kRestScale; },
            [target](ef::Vec3 s) {
                if (target) target->transform().setLocalScale(s);
            },
            kPulseScale, kPulseSeconds)
        .setEase(ef::Ease::Linear)
        .onComplete([target] {
            if (target) target->transform().setLocalScale(kRestScale);
        });
}

// Counts `label` from `from` to `to` over `seconds` in the "##" pattern with `suffix`, then pulses it.
void countUp(GamePlay& play, const ef::Ref<ef::Text>& label, float from, float to, float seconds,
             const std::string& suffix) {
    ef::Ref<GamePlay> self = &play;
    play.world()
        .module<ef::TweenSystem>()
        .value(play.entity(), from, to, seconds,
               [label, suffix](float v) {
                   if (label) label->text = formatWholeNumber(v) + suffix;
               })
        .setEase(ef::Ease::Linear)
        .onComplete([self, label] {
            if (self) pulse(*self, label);
        });
}

}  // namespace

void GamePlay::RatingWindow() {
    setPanel(Panel::InPlay, false);
    setPanel(Panel::SkinUnlock, false);
    setPanel(Panel::ToolUnlock, false);
    setPanel(Panel::Result, true);
    if (ef::Entity* result = panelAt(Panel::Result))
        world().module<ef::AudioService>().duckMusicWhileActive(*result);

    // The star chain: each star fills after the one before; the counts last as long as the chain.
    const float stars = rating;
    float seconds = 0.0f;
    ef::Ref<GamePlay> self = this;
    if (stars >= 0.0f && stars <= 1.0f) {
        seconds = 1.0f * kSegmentSeconds;
        fillStar(*this, 0, stars, {});
    } else if (stars > 1.0f && stars <= 2.0f) {
        seconds = 2.0f * kSegmentSeconds;
        const float second = stars - 1.0f;
        fillStar(*this, 0, 1.0f, [self, second] {
            if (self) fillStar(*self, 1, second, {});
        });
    } else if (stars > 2.0f) {
        seconds = 3.0f * kSegmentSeconds;
        const float third = stars - 2.0f;
        fillStar(*this, 0, 1.0f, [self, third] {
            if (!self) return;
            fillStar(*self, 1, 1.0f, [self, third] {
                if (self) fillStar(*self, 2, third, {});
            });
        });
    }
    // Any other rating (negative, not a number) animates nothing.
    if (seconds > 0.0f) {
        countUp(*this, Txt_Perentage, 0.0f, per, seconds, "%");
        countUp(*this, Txt_TotalCoins, static_cast<float>(TotalCoins),
                static_cast<float>(ef::saturatingAdd(TotalCoins, LevelCoins)), seconds, "");
    }

    TotalCoins = ef::saturatingAdd(TotalCoins, LevelCoins);
    world().module<ef::PrefStore>().setInt(prefkeys::TotalCoins, TotalCoins);
}

void GamePlay::CloseRatingWindow() {
    world().reloadActiveScene();
}

void GamePlay::RatingApp1(int i) {
    world().module<ef::PrefStore>().setInt(prefkeys::Rated, 0);
    // Whether a store opens is the system's business; the scene moves on in any case.
    if (i == 0) ef::application::openUrl(storelisting::listingUrl());
    world().reloadActiveScene();
}

std::string storelisting::listingUrl() {
    if (ef::application::runningPlatform() == ef::RuntimePlatform::IPhone) return kIPhoneStoreLink;
    return std::string("https://") + kAndroidStoreHost +
           "/store/apps/details?id=" + std::string(ef::application::identifier());
}
