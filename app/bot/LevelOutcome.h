#pragma once
// How one level went for a player of levels (the autoplay bot or a test player), and the JSON lines its
// run writes: one per level and a summary after the last.

#include <string>
#include <vector>

namespace edgefall::bot {

struct LevelOutcome {
    int level = 0;        // zero-based level number
    int environment = 0;  // environment played
    bool won = false;
    float percent = 0.0f;   // completion percentage
    float rating = 0.0f;    // stars, 0..3
    int coins = 0;          // coins collected in the level
    int knockouts = 0;      // enemies knocked out
    double simSeconds = 0;  // simulated seconds from the level's start to its end
    std::string reason;     // why a level was lost: "fell" or "timeout" (gave up and walked off)
};

// The JSON line of one level and of the summary.
std::string outcomeLine(const LevelOutcome& outcome);
std::string summaryLine(const std::vector<LevelOutcome>& outcomes);

}  // namespace edgefall::bot
