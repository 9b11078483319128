#pragma once
// Facts about processes that the engine and the runner ask for, and the one setting of this process the
// engine makes.

namespace ef::os {

// This process's identifier (a number unique among the processes running now).
int processId();

// Whether a process with identifier `id` is running, whoever it belongs to.
bool isProcessRunning(int id);

// Makes a write beyond the process's file-size limit (`ulimit -f`) fail with an error the writer reports,
// instead of ending the process by the signal the system sends for it. Safe to call more than once.
void reportFileSizeLimitAsError();

}  // namespace ef::os
