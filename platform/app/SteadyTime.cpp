#include "platform/app/SteadyTime.h"

#include "platform/os/Clocks.h"

namespace ef::steady_time {

namespace {

// The clock's override: a fixed reading or a source to read; neither means the system's clock.
struct Override {
    std::optional<double> fixed;
    std::function<double()> source;
};

Override& override() {
    static Override value;
    return value;
}

}  // namespace

double now() {
    const Override& o = override();
    if (o.fixed) return *o.fixed;
    if (o.source) return o.source();
    return os::steadySeconds();
}

void set(std::optional<double> seconds) {
    override().source = nullptr;
    override().fixed = seconds;
}

void advance(double seconds) {
    if (override().fixed) *override().fixed += seconds;
}

void follow(std::function<double()> source) {
    override().fixed.reset();
    override().source = std::move(source);
}

}  // namespace ef::steady_time
