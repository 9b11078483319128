#include "tools/levelgen/GentleStart.h"

#include <iterator>

namespace levelgen {

namespace {

// Tuned with the test players (app/bot): the beginner over seeds 1 to 40, of which the CTest
// first_levels_beginner plays 1 to 10, and the player who stands still.
constexpr GentleStart kGentleStarts[] = {
    // round0, round1, footprintA, widthA, widthB, startInset, spawnAhead, coins0, coins1
    {2, 3, Footprint::Cross, 18, 16, 3, 3.5, 12, 12},
    {2, 3, Footprint::Cross, 18, 16, 3, 3.5, 12, 12},
    {3, 4, Footprint::Cross, 18, 16, 3, 3.5, 12, 12},
};

}  // namespace

const GentleStart* gentleStart(int environment) {
    if (environment < 0 || environment >= static_cast<int>(std::size(kGentleStarts))) return nullptr;
    return &kGentleStarts[environment];
}

}  // namespace levelgen
