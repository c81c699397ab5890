#include "platform/signals.h"

#include <csignal>

namespace qel {

namespace {

volatile std::sig_atomic_t hangup = 0;
volatile std::sig_atomic_t terminate = 0;
volatile std::sig_atomic_t interrupt = 0;

extern "C" void NoteSignal(int number)
{
    if (number == SIGHUP)
        hangup = 1;
    else if (number == SIGTERM)
        terminate = 1;
    else if (number == SIGINT)
        interrupt = 1;
}

void Catch(int number)
{
    struct sigaction action {};
    action.sa_handler = NoteSignal;
    sigemptyset(&action.sa_mask);
    sigaction(number, &action, nullptr);
}

} // namespace

void InstallSignalHandlers()
{
    std::signal(SIGPIPE, SIG_IGN);
    // A file-size limit or quota would otherwise kill the program with the
    // node lock still on disk; ignored, the write fails with EFBIG and takes
    // the ordinary full-disk path.
    std::signal(SIGXFSZ, SIG_IGN);
    Catch(SIGHUP);
    Catch(SIGTERM);
    Catch(SIGINT);
}

bool EndSignalPending() { return hangup != 0 || terminate != 0; }

PendingSignal TakePendingSignal()
{
    if (hangup) {
        hangup = 0;
        return PendingSignal::Hangup;
    }
    if (terminate) {
        terminate = 0;
        return PendingSignal::Terminate;
    }
    if (interrupt) {
        interrupt = 0;
        return PendingSignal::Interrupt;
    }
    return PendingSignal::None;
}

} // namespace qel
