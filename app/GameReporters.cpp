#include "app/GameReporters.h"

#include "app/StateReport.h"

namespace edgefall {

// One line per subsystem: report.add("match", &reportMatch); and so on.
void addGameReporters(StateReport& /*report*/) {}

}  // namespace edgefall
