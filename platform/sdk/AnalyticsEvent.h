#pragma once
// An analytics event: a name and parameters in the order they were added. Values are 32-bit integers or
// text, which is all the game reports.

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace ef {

// One parameter value: a 32-bit signed integer or a text.
using AnalyticsValue = std::variant<std::int32_t, std::string>;

// Parameters in the order they were added (the order is kept on disk and on the wire).
using AnalyticsParameters = std::vector<std::pair<std::string, AnalyticsValue>>;

struct AnalyticsEvent {
    std::string name;
    AnalyticsParameters parameters;

    bool operator==(const AnalyticsEvent&) const = default;
};

}  // namespace ef
