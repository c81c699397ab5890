/*
 * Forks the qel binary with both output streams on one pipe, gathers what it writes until the pipe
 * closes or the time is up, then reaps it and turns its status into an exit code. Both runners go
 * through Run and differ only in whether standard input is /dev/null or a pipe carrying the given
 * text. One deadline covers reading and reaping together. The directory helpers give a test a
 * place to run the program in and to inspect the files it leaves.
 */
#include "run_qel.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace qel::test {

namespace {

QelRun Run(const std::string& directory, const std::vector<std::string>& arguments, const std::string* input,
           int timeoutSeconds)
{
    QelRun run;
    int pipeFds[2];
    // The input stays open until the program has ended: its end would be
    // a caller hanging up.
    int inputFds[2] = {-1, -1};
    // A failed pipe returns the untouched result: exit code -1 and no output.
    if (pipe(pipeFds) != 0 || (input != nullptr && pipe(inputFds) != 0))
        return run;
    pid_t pid = fork();
    if (pid == 0) {
        int devNull = open("/dev/null", O_RDONLY);
        dup2(input != nullptr ? inputFds[0] : devNull, 0);
        if (input != nullptr)
            close(inputFds[1]);
        dup2(pipeFds[1], 1);
        dup2(pipeFds[1], 2);
        close(pipeFds[0]);
        if (chdir(directory.c_str()) != 0)
            _exit(127);
        // execv wants writable, null-terminated strings, so the arguments are copied; the pointers
        // stay valid because the copies are not changed afterwards.
        std::vector<char*> argv;
        std::string binary = QEL_BINARY;
        argv.push_back(binary.data());
        std::vector<std::string> copies = arguments;
        for (std::string& a : copies)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(binary.c_str(), argv.data());
        // Reached only when execv fails. _exit keeps the child from running the test program's own
        // exit handlers.
        _exit(127);
    }
    // The parent must give up its write end, or read would never report the end of the output.
    close(pipeFds[1]);
    if (input != nullptr) {
        close(inputFds[0]);
        (void)!write(inputFds[1], input->data(), input->size());
    }
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    char buffer[4096];
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                        deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0)
            break;
        pollfd p{pipeFds[0], POLLIN, 0};
        int ready = poll(&p, 1, static_cast<int>(left));
        // An interrupted poll is retried with the time left worked out anew, so signals cannot
        // stretch the deadline.
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            break;
        ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        run.output.append(buffer, static_cast<size_t>(n));
    }
    close(pipeFds[0]);
    int status = 0;
    // The output ends as the process exits; give it until the deadline to
    // be reaped rather than racing its last moment.
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() >= deadline) {
            // Out of time: the blocking waitpid reaps the killed child, and exitCode stays -1
            // while the output read so far is kept.
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            if (inputFds[1] >= 0)
                close(inputFds[1]);
            return run;
        }
        usleep(2000);
    }
    // A signal is reported as a shell would: SIGSEGV (11) gives 139.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (inputFds[1] >= 0)
        close(inputFds[1]);
    return run;
}

} // namespace

QelRun RunQel(const std::string& directory, const std::vector<std::string>& arguments, int timeoutSeconds)
{
    return Run(directory, arguments, nullptr, timeoutSeconds);
}

QelRun RunQelWithInput(const std::string& directory, const std::vector<std::string>& arguments,
                       const std::string& input, int timeoutSeconds)
{
    return Run(directory, arguments, &input, timeoutSeconds);
}

TempGameDir::TempGameDir()
{
    // mkdtemp replaces the X's in place, so this has to be a writable array.
    char pattern[] = "/tmp/qel-e2e-XXXXXX";
    const char* made = mkdtemp(pattern);
    path_ = made ? made : "/tmp";
}

TempGameDir::~TempGameDir()
{
    std::error_code ignored;
    // The constructor falls back to /tmp itself, which must not be deleted.
    if (path_ != "/tmp")
        std::filesystem::remove_all(path_, ignored);
}

std::string CrLf(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

void TempGameDir::Write(const std::string& name, const std::string& text) const
{
    std::filesystem::create_directories(std::filesystem::path(File(name)).parent_path());
    std::ofstream(File(name), std::ios::binary) << text;
}

std::string TempGameDir::Read(const std::string& name) const
{
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(File(name), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool TempGameDir::Exists(const std::string& name) const
{
    return std::filesystem::exists(File(name));
}

} // namespace qel::test
