#include <memory>

#include "platform/screen_model.h"
#include "platform/shell.h"
#include "terminal/caller.h"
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
    ConsoleDevice& console = Console();
    std::unique_ptr<ScreenModel> saved;
    if (ScreenModel* screen = console.Screen())
        saved = std::make_unique<ScreenModel>(*screen);
    console.Suspend();
    ShellResult result = RunCommandShell();
    if (saved)
        *console.Screen() = *saved;
    console.Resume();
    if (result.outcome != ShellOutcome::Ran)
        ReportShellFailure(result);
}

} // namespace qel
