// The level flow's zones and combos: the cleared-zone banner and the combo window with its praise.

#include "match/GamePlay.h"

#include "platform/audio/AudioService.h"
#include "platform/core/SaturatingMath.h"
#include "platform/core/World.h"
#include "services/SoundCues.h"

namespace {

constexpr float kBannerSeconds = 1.5f;       // the zone banner shows this long
constexpr float kComboWindowSeconds = 1.0f;  // knock-outs this close together count as one combo
constexpr float kPraiseSeconds = 1.0f;       // a praise text shows this long
constexpr int kComboForPraise = 7;           // the fewest knock-outs in a window that earn praise

// The praise text for a combo of `combos` (at least kComboForPraise): 7 → 0, 8–9 → 1, 10–14 → 2, 15+ → 3.
int praiseLevel(int combos) {
    if (combos >= 15) return 3;
    if (combos >= 10) return 2;
    if (combos >= 8) return 1;
    return 0;
}

}  // namespace

void GamePlay::onZoneCleared() {
    ZoneClearedMsg();
}

void GamePlay::ZoneClearedMsg() {
    if (ef::Entity* banner = ZoneClearedImg.get()) banner->setActive(true);
    world().module<ef::AudioService>().play(cues::kZoneCleared);
    const int group = ef::saturated(RoundNumber + 2 * static_cast<std::int64_t>(EnvironmentNumber));
    if (group >= 0 && group < static_cast<int>(CoinsGroup.size())) {
        if (ef::Entity* coins = CoinsGroup[static_cast<std::size_t>(group)].get()) {
            for (int i = 0; i < coins->childCount(); ++i) coins->child(i)->setActive(true);
        }
    }
    startRoutine(Setoff());
}

ef::Routine GamePlay::Setoff() {
    co_await ef::WaitSeconds{kBannerSeconds};
    if (ef::Entity* banner = ZoneClearedImg.get()) banner->setActive(false);
}

void GamePlay::Combotimer() {
    startRoutine(Go());
}

ef::Routine GamePlay::Go() {
    isComboTimeRunniing = true;
    co_await ef::WaitSeconds{kComboWindowSeconds};
    if (Combos < kComboForPraise) {
        isComboTimeRunniing = false;
        Combos = 0;
        co_return;
    }
    world().module<ef::AudioService>().play(cues::kCombo);
    ef::Entity* praise = IncentiveText.get();
    if (praise) {
        praise->setActive(true);
        const int level = praiseLevel(Combos);
        if (level < praise->childCount()) praise->child(level)->setActive(true);
    }
    co_await ef::WaitSeconds{kPraiseSeconds};
    if ((praise = IncentiveText.get())) {
        for (int i = 0; i < praise->childCount(); ++i) praise->child(i)->setActive(false);
        praise->setActive(false);
    }
    isComboTimeRunniing = false;
    Combos = 0;
}
