#pragma once

// The process signals that are system events on a desktop: SIGINT and SIGTERM ask the application
// to exit (its exit handlers run before the process ends), SIGTSTP suspends it. The handlers only
// set flags; the loops take them between frames. One instance at a time; the old handlers come
// back when it goes.

namespace platform {

class SystemSignals {
  public:
    SystemSignals();
    ~SystemSignals();
    SystemSignals(const SystemSignals&) = delete;
    SystemSignals& operator=(const SystemSignals&) = delete;

    // The signal that asked to exit (SIGINT or SIGTERM), or 0.
    int exitRequested() const;
    // Whether SIGTSTP arrived since the last call; takes it.
    bool takeSuspend();
    // Stops the process as SIGTSTP would have; returns once it is continued (SIGCONT).
    void stopProcess();

    // Raises a signal's flag as if it had arrived (for tests).
    static void simulate(int signal);
};

}  // namespace platform
