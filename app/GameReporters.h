#pragma once
// The game's sections of the state report. Each game subsystem adds its reporter here.

namespace edgefall {

class StateReport;

void addGameReporters(StateReport& report);

}  // namespace edgefall
