#include "terminals/shared/signal_actions.h"

#include <gtest/gtest.h>

#include <csignal>

namespace arenatown {
namespace {

extern "C" void StartedWith(int) {}
extern "C" void Ours(int) {}

struct sigaction Now(int signal) {
    struct sigaction now {};
    sigaction(signal, nullptr, &now);
    return now;
}

void Set(int signal, void (*handler)(int), int flags, int blocked) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = flags;
    sigemptyset(&action.sa_mask);
    if (blocked != 0) sigaddset(&action.sa_mask, blocked);
    sigaction(signal, &action, nullptr);
}

// What the kernel reports after the handlers go back: each signal as it was,
// whether it started at the default action, with a handler of its own
// (flags and blocked signals included) or ignored.
TEST(SignalActions, PutsBackWhatEachSignalHadBefore) {
    Set(SIGUSR1, SIG_DFL, 0, 0);
    Set(SIGTERM, SIG_DFL, 0, 0);
    Set(SIGUSR2, StartedWith, SA_RESTART, SIGINT);
    Set(SIGALRM, SIG_IGN, 0, 0);

    SignalActions actions;
    for (int signal : {SIGUSR1, SIGTERM, SIGUSR2}) actions.Install(signal, Ours, SA_RESTART, false);
    actions.Install(SIGALRM, Ours, 0, true);
    for (int signal : {SIGUSR1, SIGTERM, SIGUSR2}) EXPECT_EQ(Now(signal).sa_handler, Ours) << signal;
    EXPECT_EQ(Now(SIGALRM).sa_handler, SIG_IGN) << "an ignored signal stays ignored";

    actions.RestoreAll();
    EXPECT_EQ(Now(SIGUSR1).sa_handler, SIG_DFL);
    EXPECT_EQ(Now(SIGTERM).sa_handler, SIG_DFL);
    EXPECT_EQ(Now(SIGALRM).sa_handler, SIG_IGN);
    const struct sigaction usr2 = Now(SIGUSR2);
    EXPECT_EQ(usr2.sa_handler, StartedWith);
    EXPECT_TRUE(usr2.sa_flags & SA_RESTART);
    EXPECT_EQ(sigismember(&usr2.sa_mask, SIGINT), 1);

    for (int signal : {SIGUSR2, SIGALRM}) Set(signal, SIG_DFL, 0, 0);
}

}  // namespace
}  // namespace arenatown
