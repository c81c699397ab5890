/*
 * Runs a command shell for the sysop with the local screen saved and the console suspended, and
 * writes to the caller stream only when the shell did not run.
 */
#include "platform/shell.h"
#include "terminal/caller.h"
#include "terminal/local_screen.h"
#include "terminal/sysop_keys.h"
#include "terminal/user_stream.h"

namespace qel {

namespace {

void ReportShellFailure(const ShellResult& result)
{
    UserStream& out = Caller();
    out << ColorPair(14) << "\nfailed:  " << ColorPair(7);
    switch (result.outcome) {
    case ShellOutcome::OutOfMemory: out << "out of memory"; break;
    case ShellOutcome::NoCommandProcessor: out << "no such file or directory"; break;
    default: out << "internal QEL error SHELL@" << result.error << " - report to the Quelmoor"; break;
    }
    out << ".\n";
}

} // namespace

void RunSysopShell()
{
    SavedLocalScreen saved = SaveLocalScreen();
    Console().Suspend();
    ShellResult result = RunCommandShell();
    // Resume and restore run whatever the outcome, so a failure is reported with the console back
    // in use.
    Console().Resume();
    RestoreLocalScreen(saved);
    if (result.outcome != ShellOutcome::Ran)
        ReportShellFailure(result);
}

} // namespace qel
