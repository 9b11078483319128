#pragma once
// The first three environments are a new player's first minutes, and the rest of the game's difficulty
// rises from them. Their waves are small (the first of two or three enemies, the second well short of the
// big enemies' slots, so none come); the first zone is a cross whose arms are 6 m wide, so that an enemy
// swung at near the way through it is soon over an edge; the first wave stands in a row where the near arm
// meets the crossing, ahead of the start (it comes from the front, where the character swings, and a player
// who stands still is not pushed off); and each zone's coins lie in a line along the way through it, so
// that a player who clears a zone and walks on picks them up: over the first three levels, enough for the
// first upgrade. Everything else of these arenas (the second zone's footprint, the connectors, traps and
// pickups) is laid out as for every other environment.

#include "tools/levelgen/Footprint.h"

namespace levelgen {

struct GentleStart {
    int round0;            // enemies of the first wave
    int round1;            // enemies of the second wave
    Footprint footprintA;  // the first zone's shape
    double widthA;         // metres across the first zone
    double widthB;         // metres across the second zone
    double startInset;     // metres from the first zone's near edge to the start
    double spawnAhead;     // metres ahead of the start where the first wave stands in a row
    int coins0;            // coins along the way through the first zone
    int coins1;            // and through the second
};

// The gentle start of `environment`, or null for the environments after the first three.
const GentleStart* gentleStart(int environment);

}  // namespace levelgen
