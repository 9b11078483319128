// The game manager's sizing of the fever meter's step from the level's first wave.

#include "match/GameManager.h"
#include "match/GamePlay.h"

void GameManager::FillMeter() {
    const GamePlay* play = GamePlay::Instance(world());
    if (!play) return;
    const int n = static_cast<int>(play->listEnemy.size());
    const int q = (n * 50) / 100;  // half the first wave, rounded down: knock-outs to a full meter
    // A first wave of 0 or 1 enemy leaves no divisor: its step would be unbounded. One whole meter per
    // knock-out gives the same display (the first knock-out fills it, the fill is clamped to 1) while
    // keeping val finite, so val × NumberOfEnemey is never inf × 0 and val prints as a number.
    val = q == 0 ? 1.0f : 1.0f / static_cast<float>(q);
}
