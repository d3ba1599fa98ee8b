/*
 * Turns process signals into flags that a frame loop can poll. The constructor clears the flags
 * and then installs one handler for three signals, keeping the previous actions for the destructor
 * to restore. The flags are file-wide because a signal handler receives no object pointer.
 */
#include "platform/SystemSignals.hpp"

#include <csignal>
#include <stdexcept>

namespace platform {

namespace {

volatile std::sig_atomic_t gExit = 0;
volatile std::sig_atomic_t gSuspend = 0;
bool gInstalled = false;

struct sigaction gOldInt, gOldTerm, gOldTstp;

// Stores to volatile sig_atomic_t flags are among the few things a signal handler may do. A later
// exit signal overwrites the earlier one.
extern "C" void onSignal(int sig) {
    if (sig == SIGTSTP) {
        gSuspend = 1;
    } else {
        gExit = sig;
    }
}

void install(int sig, struct sigaction* old) {
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(sig, &action, old);
}

}  // namespace

SystemSignals::SystemSignals() {
    if (gInstalled) throw std::logic_error("SystemSignals: one instance at a time");
    gInstalled = true;
    gExit = 0;
    gSuspend = 0;
    install(SIGINT, &gOldInt);
    install(SIGTERM, &gOldTerm);
    install(SIGTSTP, &gOldTstp);
}

SystemSignals::~SystemSignals() {
    sigaction(SIGINT, &gOldInt, nullptr);
    sigaction(SIGTERM, &gOldTerm, nullptr);
    sigaction(SIGTSTP, &gOldTstp, nullptr);
    gInstalled = false;
}

int SystemSignals::exitRequested() const {
    return gExit;
}

bool SystemSignals::takeSuspend() {
    // Several SIGTSTP arrivals between two calls count as one.
    if (!gSuspend) return false;
    gSuspend = 0;
    return true;
}

void SystemSignals::stopProcess() {
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    sigaction(SIGTSTP, &standard, nullptr);
    std::raise(SIGTSTP);  // stops here until SIGCONT
    // Passing nullptr leaves gOldTstp holding the action from before construction, which the
    // destructor needs.
    install(SIGTSTP, nullptr);
}

void SystemSignals::simulate(int signal) {
    onSignal(signal);
}

}  // namespace platform
