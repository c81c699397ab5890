/*
 * Plays a caller's side of a conversation with the qel binary, which runs in a forked child
 * process. The constructor opens the line, Start connects the child's descriptors to it, and Pump
 * then does all the reading, adding what arrives to seen_ and local_. The waiting methods are
 * loops around Pump with a deadline; only Next and NextOf move nextFrom_, so they step through the
 * conversation in order. Wait and Kill reap the child and set pid_ back to -1, which keeps the
 * destructor and Signal off a process id that is no longer ours.
 */
#include "pty_caller.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include "terminal/test_caller.h"

namespace qel::test {

namespace {

using Clock = std::chrono::steady_clock;

// Never negative, since poll would take a negative time-out as "wait for ever". Less than a whole
// millisecond counts as 0.
int MsLeft(Clock::time_point deadline)
{
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

} // namespace

PtyCaller::PtyCaller(Wiring wiring) : wiring_(wiring)
{
    if (wiring == Wiring::Socket) {
        int ends[2];
        if (socketpair(AF_UNIX, SOCK_STREAM, 0, ends) == 0) {
            master_ = ends[0];
            slave_ = ends[1];
        }
        return;
    }
    char name[256] = {};
    termios raw{};
    cfmakeraw(&raw);
    // On standard I/O the program must make the terminal raw itself.
    termios* modes = wiring == Wiring::SerialDevice ? &raw : nullptr;
    if (openpty(&master_, &slave_, name, modes, nullptr) == 0)
        device_ = name;
}

PtyCaller::~PtyCaller()
{
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    HangUp();
    // Kept open until now: on Linux a read from the master fails once no slave is open, and the
    // program's last output could be lost.
    if (slave_ >= 0)
        close(slave_);
    if (localPipe_ >= 0)
        close(localPipe_);
}

bool PtyCaller::Start(const std::string& directory, const std::vector<std::string>& arguments)
{
    int out[2];
    if (!Ready() || pipe(out) != 0)
        return false;
    pid_ = fork();
    if (pid_ == 0) {
        // The socket goes out of the way first: the descriptor it must end
        // up as may be one of those used on the way.
        int socket = wiring_ == Wiring::Socket ? fcntl(slave_, F_DUPFD, 100) : -1;
        int devNull = open("/dev/null", O_RDONLY);
        if (wiring_ == Wiring::StandardIo) {
            dup2(slave_, 0);
            dup2(slave_, 1);
        } else {
            dup2(devNull, 0);
            // Opened before the chdir below, so a relative path counts from the test's directory.
            // If the file can't be opened, the output goes to the pipe.
            int file = standardOutput_.empty() ? -1 : open(standardOutput_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(file >= 0 ? file : out[1], 1);
            if (file > 2)
                close(file);
        }
        dup2(out[1], 2);
        // A master left open in the child would keep the line alive after the test hangs up.
        // Descriptors 0 to 2 are already the program's own and stay.
        for (int fd : {out[0], out[1], master_, slave_, devNull})
            if (fd > 2)
                close(fd);
        if (socket >= 0) {
            dup2(socket, kSocketDescriptor);
            close(socket);
        }
        if (chdir(directory.c_str()) != 0)
            _exit(127);
        if (fileSizeLimit_ > 0) {
            // The hard limit is lowered too, so an unprivileged program cannot raise it again.
            rlimit limit{static_cast<rlim_t>(fileSizeLimit_), static_cast<rlim_t>(fileSizeLimit_)};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
                _exit(127);
        }
        std::vector<std::string> copies = launcher_;
        copies.push_back(QEL_BINARY);
        copies.insert(copies.end(), arguments.begin(), arguments.end());
        // The pointers lead into `copies`, which must not change from here on. Without a launcher
        // argv[0] is qel itself; execv searches no PATH.
        std::vector<char*> argv;
        for (std::string& a : copies)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    // With this end still open here the pipe would never report its end to Pump.
    close(out[1]);
    localPipe_ = out[0];
    return pid_ > 0;
}

void PtyCaller::Type(const std::string& bytes)
{
    if (master_ >= 0)
        (void)!write(master_, bytes.data(), bytes.size());
}

void PtyCaller::ShrinkSocketBuffers()
{
    int smallest = 1;
    setsockopt(slave_, SOL_SOCKET, SO_SNDBUF, &smallest, sizeof smallest);
    setsockopt(master_, SOL_SOCKET, SO_RCVBUF, &smallest, sizeof smallest);
}

void PtyCaller::Pump(int timeoutMs)
{
    // poll skips an entry whose descriptor is -1, so a line hung up or no longer read just lets
    // the time pass.
    pollfd fds[2] = {{reading_ ? master_ : -1, POLLIN, 0}, {localPipe_, POLLIN, 0}};
    if (poll(fds, 2, timeoutMs) <= 0)
        return;
    char buffer[4096];
    if (master_ >= 0 && (fds[0].revents & POLLIN)) {
        ssize_t n = read(master_, buffer, sizeof buffer);
        if (n > 0)
            seen_.append(buffer, static_cast<std::size_t>(n));
    }
    if (localPipe_ >= 0 && (fds[1].revents & (POLLIN | POLLHUP))) {
        ssize_t n = read(localPipe_, buffer, sizeof buffer);
        if (n > 0) {
            local_.append(buffer, static_cast<std::size_t>(n));
        } else {
            // A pipe at its end would wake every later poll at once and turn the waiting loops
            // into busy ones.
            close(localPipe_);
            localPipe_ = -1;
        }
    }
}

bool PtyCaller::WaitFor(const std::string& text, int timeoutMs)
{
    auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    // Searches the raw bytes from the very start, so a text that came long ago counts at once.
    while (seen_.find(text) == std::string::npos) {
        if (MsLeft(deadline) == 0)
            return false;
        Pump(std::min(MsLeft(deadline), 50));
    }
    return true;
}

bool PtyCaller::Next(const std::string& text, int timeoutMs)
{
    return NextOf({text}, timeoutMs) == 0;
}

int PtyCaller::NextOf(const std::vector<std::string>& texts, int timeoutMs)
{
    auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        std::string plain = PlainText(seen_);
        int found = -1;
        std::size_t foundAt = std::string::npos;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            std::size_t at = plain.find(texts[i], nextFrom_);
            // npos is the largest value, so a text not found never wins, and on a tie the earlier
            // index stays. With "PAUSED Which one?" and the texts {"Which one?", "PAUSED"} the
            // places are 7 and 0: the result is 1 and nextFrom_ becomes 6.
            if (at < foundAt) {
                foundAt = at;
                found = static_cast<int>(i);
            }
        }
        if (found >= 0) {
            nextFrom_ = foundAt + texts[static_cast<std::size_t>(found)].size();
            return found;
        }
        if (MsLeft(deadline) == 0)
            return -1;
        Pump(std::min(MsLeft(deadline), 50));
    }
}

void PtyCaller::Signal(int number)
{
    if (pid_ > 0)
        kill(pid_, number);
}

void PtyCaller::HangUp()
{
    if (master_ >= 0)
        close(master_);
    master_ = -1;
}

int PtyCaller::Wait(int timeoutMs)
{
    auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    int status = 0;
    for (;;) {
        // Reading goes on while waiting, as a program blocked on a full line could not end. It
        // also paces the loop.
        Pump(20);
        pid_t done = waitpid(pid_, &status, WNOHANG);
        if (done == pid_)
            break;
        if (MsLeft(deadline) == 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
            pid_ = -1;
            return -1;
        }
    }
    pid_ = -1;
    // What was still on its way.
    for (int i = 0; i < 5; ++i)
        Pump(10);
    // A death by signal shows as 128 plus its number, so SIGKILL (9) gives 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

void PtyCaller::Drain(int ms)
{
    auto deadline = Clock::now() + std::chrono::milliseconds(ms);
    while (MsLeft(deadline) > 0)
        Pump(std::min(MsLeft(deadline), 20));
}

void PtyCaller::Kill()
{
    if (pid_ <= 0)
        return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
    // Takes only what is already there, at most 3 * 4096 bytes from each source.
    for (int i = 0; i < 3; ++i)
        Pump(0);
}

} // namespace qel::test
