#pragma once
// The offline clock: how long the game was away, from the last pause or quit to the next enable or resume,
// kept as whole minutes for the menu's shop. One clock lives for the whole run: it survives scene loads,
// and copies made by later loads of its scene destroy themselves when created.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace ef {
class PrefStore;
class World;
}  // namespace ef

class OffLineEarning : public ef::ComponentOf<OffLineEarning> {
public:
    static void describe(ef::TypeBuilder<OffLineEarning>& t);

    // The one live clock of `world`; null while there is none.
    static OffLineEarning* Instance(const ef::World& world);

    // Whole minutes measured at the last Load (towards zero); negative when the clock was set back, 0 when
    // nothing was measured or the reward was collected.
    int minutes = 0;

    // Becomes the live clock and survives loads, or destroys its object when a clock already lives.
    void onCreate() override;
    // Measures the time away.
    void onEnable() override;
    // The live clock leaves its world's match.
    void onDestroy() override;
    // Paused: stores the time and saves; resumed: measures again.
    void onApplicationPause(bool paused) override;
    // Stores 0 under "Round Number" and "GameCoin", then the time, and saves.
    void onQuit() override;

private:
    // Stores the local time under "OffLineStartTime" and saves the store.
    void Save();
    // Sets minutes from the stored time to now (0 when none is stored or it does not parse).
    void Load();
    // Whether this component is the live clock (a copy being destroyed does nothing).
    bool isLiveClock() const { return Instance(world()) == this; }
    ef::PrefStore& prefs() const;
};
