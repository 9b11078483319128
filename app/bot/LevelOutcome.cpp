/*
 * Turns finished levels into one-line JSON text, one function for a single outcome and one that
 * adds up a whole run. Both send their fractional numbers through the same rounding helper and
 * return the text without a line break, which the caller adds.
 */
#include "app/bot/LevelOutcome.h"

#include <cmath>
#include <sstream>

#include <nlohmann/json.hpp>

namespace edgefall::bot {

namespace {

// A figure as the lines show it: six significant digits, a whole number without a fraction.
nlohmann::json figure(double v) {
    // Printing and parsing back drops the digits past the sixth: 83.33333 becomes 83.3333, and
    // 100.0 ends as the integer 100.
    std::ostringstream s;
    s.precision(6);
    s << v;
    const double shown = std::stod(s.str());
    // The bound keeps the cast within the range of long long; larger values stay floating point.
    if (std::abs(shown) < 1e15 && shown == std::trunc(shown)) return static_cast<long long>(shown);
    return shown;
}

}  // namespace

std::string outcomeLine(const LevelOutcome& o) {
    nlohmann::ordered_json line = {
        {"level", o.level},
        {"environment", o.environment},
        {"result", o.won ? "win" : "lose"},
        {"percent", figure(o.percent)},
        {"rating", figure(o.rating)},
        {"coins", o.coins},
        {"knockouts", o.knockouts},
        {"sim_seconds", figure(o.simSeconds)},
    };
    // Only a lost level's line has this key, as its last one.
    if (!o.won) line["reason"] = o.reason;
    return line.dump();
}

std::string summaryLine(const std::vector<LevelOutcome>& outcomes) {
    int wins = 0, knockouts = 0, coins = 0;
    double seconds = 0.0;
    nlohmann::json lost = nlohmann::json::array();
    for (const LevelOutcome& o : outcomes) {
        wins += o.won ? 1 : 0;
        knockouts += o.knockouts;
        coins += o.coins;
        seconds += o.simSeconds;
        if (!o.won) lost.push_back(o.level);
    }
    const nlohmann::ordered_json line = {
        {"summary", true},     {"levels", outcomes.size()},
        {"wins", wins},        {"losses", static_cast<int>(outcomes.size()) - wins},
        {"lost_levels", lost}, {"knockouts", knockouts},
        {"coins", coins},      {"sim_seconds", figure(seconds)},
    };
    return line.dump();
}

}  // namespace edgefall::bot
