/*
 * Turns process signals into flags that a loop polls. Each handler writes one flag and returns,
 * and the Take functions read a flag and clear it, so several arrivals between two polls count as
 * one. Install saves the previous actions and Restore puts them back; SuspendSelf swaps in the
 * default SIGTSTP action for one stop.
 */
#include "app/Signals.h"

#include <signal.h>
#include <unistd.h>

#include <csignal>
#include <iterator>

namespace orvo::app::Signals {
namespace {

volatile std::sig_atomic_t stopSignal = 0;
volatile std::sig_atomic_t suspendRequested = 0;
volatile std::sig_atomic_t continued = 0;

void OnStop(int signal) { stopSignal = signal; }
void OnSuspend(int) { suspendRequested = 1; }
void OnContinue(int) { continued = 1; }

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGTSTP, SIGCONT};
// Entry i holds the former action of kSignals[i], so both loops must walk the same array.
struct sigaction saved[std::size(kSignals)];
bool installed = false;

void Set(int signal, void (*handler)(int), struct sigaction* old) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no restart: a sleep or read in progress returns at once
    sigaction(signal, &action, old);
}

}  // namespace

void Install() {
    stopSignal = 0;
    suspendRequested = 0;
    continued = 0;
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
        const int signal = kSignals[i];
        Set(signal, signal == SIGTSTP ? OnSuspend : signal == SIGCONT ? OnContinue : OnStop, &saved[i]);
    }
    installed = true;
}

void Restore() {
    if (!installed) return;
    for (std::size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &saved[i], nullptr);
    installed = false;
}

bool StopRequested() { return stopSignal != 0; }

int StopSignal() { return static_cast<int>(stopSignal); }

bool TakeSuspendRequest() {
    if (suspendRequested == 0) return false;
    suspendRequested = 0;
    return true;
}

bool TakeContinued() {
    if (continued == 0) return false;
    continued = 0;
    return true;
}

void SuspendSelf() {
    struct sigaction ours {};
    Set(SIGTSTP, SIG_DFL, &ours);
    sigset_t tstp, old;
    sigemptyset(&tstp);
    sigaddset(&tstp, SIGTSTP);
    // A blocked SIGTSTP would stay pending and the kill below would return without stopping.
    sigprocmask(SIG_UNBLOCK, &tstp, &old);
    kill(getpid(), SIGTSTP);  // stops here until the shell continues the process
    sigprocmask(SIG_SETMASK, &old, nullptr);
    sigaction(SIGTSTP, &ours, nullptr);
    // The SIGCONT that ended this stop also ran OnContinue; clearing the flag keeps TakeContinued
    // from reporting it as an outside continuation.
    suspendRequested = 0;
    continued = 0;
}

}  // namespace orvo::app::Signals
