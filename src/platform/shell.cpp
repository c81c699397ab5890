/*
 * Runs a shell as a child process and reports whether it could be started. RunCommandShell forks,
 * the child replaces itself with the shell in StartShell, and the parent waits in WaitForShell. A
 * close-on-exec pipe joins the two: end of file means the exec worked, an errno value means it
 * failed. The shell's own exit status is not passed on.
 */
#include "platform/shell.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>


namespace qel {

namespace {

ShellResult Failure(int error)
{
    if (error == ENOMEM || error == EAGAIN)
        return {ShellOutcome::OutOfMemory, error};
    if (error == ENOENT || error == ENOTDIR || error == EACCES)
        return {ShellOutcome::NoCommandProcessor, error};
    return {ShellOutcome::OtherError, error};
}

// The child tells a failed exec through a pipe that closes on success.
[[noreturn]] void StartShell(const std::string& path, int report)
{
    // An ignored signal stays ignored across exec, so without these resets the shell would inherit
    // the parent's ignored SIGINT and SIGQUIT.
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGQUIT, SIG_DFL);
    std::signal(SIGPIPE, SIG_DFL);
    std::signal(SIGHUP, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
    execv(path.c_str(), argv);
    int error = errno;
    ssize_t ignored = write(report, &error, sizeof error);
    (void)ignored;
    // _exit skips the exit handlers and stdio buffers copied from the parent, which would
    // otherwise run or be flushed twice.
    _exit(127);
}

ShellResult WaitForShell(pid_t child, int report)
{
    int error = 0;
    // Blocks until the exec closes the child's write end or the child reports its errno.
    ssize_t n;
    do
        n = read(report, &error, sizeof error);
    while (n < 0 && errno == EINTR);
    close(report);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (n == static_cast<ssize_t>(sizeof error))
        return Failure(error);
    return {};
}

} // namespace

std::string CommandShellPath()
{
    const char* shell = std::getenv("SHELL");
    return shell != nullptr && *shell != '\0' ? shell : "/bin/sh";
}

ShellResult RunCommandShell()
{
    std::string path = CommandShellPath();
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0)
        return Failure(errno);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction oldInterrupt {}, oldQuit {};
    sigaction(SIGINT, &ignore, &oldInterrupt);
    sigaction(SIGQUIT, &ignore, &oldQuit);
    pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        StartShell(path, pipeEnds[1]);
    }
    // Saved at once, because the close below may change errno.
    int forkError = errno;
    // The parent's copy of the write end must go before the read, or end of file would never come.
    close(pipeEnds[1]);
    ShellResult result;
    if (child < 0) {
        close(pipeEnds[0]);
        result = Failure(forkError);
    } else {
        result = WaitForShell(child, pipeEnds[0]);
    }
    sigaction(SIGINT, &oldInterrupt, nullptr);
    sigaction(SIGQUIT, &oldQuit, nullptr);
    return result;
}

} // namespace qel
