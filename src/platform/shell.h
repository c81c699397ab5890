#pragma once
// Runs the sysop's command shell in the foreground and waits for it.
#include <string>

namespace qel {

enum class ShellOutcome { Ran, OutOfMemory, NoCommandProcessor, OtherError };

struct ShellResult {
    ShellOutcome outcome = ShellOutcome::Ran;
    int error = 0;  // errno of a failure
};

// $SHELL, or /bin/sh when it is not set, interactively. A child process
// cannot move the program's current directory, so nothing needs putting
// back; the program itself ignores the interrupt and quit keys while the
// shell has them.
ShellResult RunCommandShell();

// The command processor RunCommandShell starts.
std::string CommandShellPath();

} // namespace qel
