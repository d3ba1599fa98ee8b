#pragma once

// Work the main loop need not wait for, done on a few worker threads of the process (one fewer
// than the machine's cores, at most eight), started by the first job. Jobs run in the order given.
// A job owns what it works on, or holds it weakly and does nothing once it has gone: it must not
// touch a runtime, the display tree or the log. At the end of the process the jobs not begun are
// dropped and the ones in progress finish first.

#include <functional>

namespace platform {

void runInBackground(std::function<void()> job);

// How many worker threads the process has once its first job has started them.
unsigned backgroundWorkerCount();

// Runs job(0), ..., job(count - 1), each once, on the calling thread and on the workers, and
// returns when every one has run. The jobs must not wait for each other, nor throw; a worker busy
// with other work leaves its share to the caller, so this never waits for a job that has not begun.
void runInParallel(int count, const std::function<void(int)>& job);

}  // namespace platform
