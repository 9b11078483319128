#pragma once
// The game in the page: the run's frames driven by the browser's animation frames
// (emscripten_set_main_loop), through the frame loop the desktop's window runs too.

#include <memory>

namespace edgefall {

class Run;

// Opens the canvas's window and hands the run's frames to the browser; returns at once. The run lives on
// until its session is over (an autoplayer's last level, a replay's end), which the page hears of by the
// summary line on its console.
void runInBrowser(std::unique_ptr<Run> run);

}  // namespace edgefall
