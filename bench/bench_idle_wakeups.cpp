// The real qel as a caller meets it, on pseudo-terminals:
//
// - IdleAtAPrompt: how often an idle door wakes up. The program waits at a
//   prompt for a caller who thinks, and the kernel's count of the process's
//   context switches (all threads) over a few seconds gives its wake-ups a
//   second. Measured on each kind of line; the key reader sleeps in one
//   poll() on the line and the keyboard until the idle routine has work, so
//   at the main menu, with no panel shown, the figure is about nothing, and
//   in play (IdleInPlay), where the planet market grows by the second, one.
// - WritesPerVisit: the write() calls one visit makes to the caller's line
//   and to the sysop's console (a terminal of its own), counted from a trace
//   of the program by strace: a caller who joined plays a day's five turns
//   at every default and leaves.
// - StartUpToFirstScreen: from the start of the program to the title's
//   pause prompt on a caller's terminal on standard I/O, against the start
//   and end of /bin/true on the same terminal (least of the runs).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <chrono>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <poll.h>
#include <pty.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "caller_script.h"
#include "pty_caller.h"
#include "run_qel.h"

namespace {

using qel::test::PtyCaller;
using SteadyClock = std::chrono::steady_clock;

// Voluntary and involuntary context switches of every thread of `pid`.
long long ContextSwitches(int pid)
{
    long long total = 0;
    std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* dir = opendir(tasks.c_str());
    if (dir == nullptr)
        return -1;
    while (dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        std::ifstream status(tasks + "/" + entry->d_name + "/status");
        std::string key;
        long long value = 0;
        while (status >> key) {
            if (key == "voluntary_ctxt_switches:" || key == "nonvoluntary_ctxt_switches:") {
                status >> value;
                total += value;
            }
        }
    }
    closedir(dir);
    return total;
}

// The wake-ups a second of `pid` over a few seconds.
double WakeupsPerSecond(int pid)
{
    long long before = ContextSwitches(pid);
    auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(3));
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return static_cast<double>(ContextSwitches(pid) - before) / seconds;
}

// The program settles at its prompt, then its wake-ups a second are the
// benchmark's figure.
void MeasureIdle(benchmark::State& state, int pid)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    double perSecond = 0;
    for (auto _ : state)
        perSecond = WakeupsPerSecond(pid);
    state.counters["wakeups_per_s"] = perSecond;
}

void IdleAtAPrompt(benchmark::State& state)
{
    auto wiring = static_cast<PtyCaller::Wiring>(state.range(0));
    qel::test::TempGameDir dir;
    if (qel::test::RunQel(dir.Path(), {"Reset", "-Reset.Defaults"}).exitCode != 0) {
        state.SkipWithError("the game could not be reset");
        return;
    }
    PtyCaller caller(wiring);
    std::vector<std::string> arguments;
    if (wiring == PtyCaller::Wiring::SerialDevice) {
        dir.Write("RESOURCE.DAT", "Serial.Device \"" + caller.Device() + "\"\n");
        dir.Write("DOOR.SYS", "COM1:\r\n38400\r\n\r\n1\r\n\r\n\r\n\r\n\r\n\r\nIdle Caller\r\n");
        arguments = {dir.File("DOOR.SYS")};
    } else {
        dir.Write("DOOR32.SYS", std::string("2\r\n") + (wiring == PtyCaller::Wiring::Socket ? "7" : "0") +
                                    "\r\n38400\r\nB\r\n1\r\nIdle Caller\r\n");
        arguments = {dir.File("DOOR32.SYS")};
    }
    if (!caller.Start(dir.Path(), arguments) || !caller.Next("PAUSED")) {
        state.SkipWithError("the visit did not start");
        return;
    }
    caller.Type(" ");
    if (!caller.Next("Which one?")) {
        state.SkipWithError("the main menu never came");
        return;
    }
    MeasureIdle(state, caller.Pid());
    caller.Type("q");
    (void)caller.Wait();
}

// 0: serial line (pseudo-terminal with the receive thread), 1: standard
// I/O, 2: telnet socket.
BENCHMARK(IdleAtAPrompt)->Arg(0)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kSecond);

// A game in `dir` that the caller of DOORFILE.VX joined in a visit of its
// own; false, with the benchmark skipped, when it could not be made.
bool JoinedGame(benchmark::State& state, const qel::test::TempGameDir& dir)
{
    int slot = -1;
    if (qel::test::PrepareJoinedGame(dir.Path(), slot))
        return true;
    state.SkipWithError("the game could not be prepared");
    return false;
}

// In play the galaxy is open and its planet market grows by the second:
// the reader wakes once a second for it, on the serial line.
void IdleInPlay(benchmark::State& state)
{
    qel::test::TempGameDir dir;
    if (!JoinedGame(state, dir))
        return;
    PtyCaller caller;
    if (!qel::test::Connect(caller, dir.Path()) || !qel::test::EnterPlay(caller) ||
        qel::test::AnswerFor(caller, {"Pay everything automatically?", ""}, qel::test::StartOfDay(), 20000) !=
            qel::test::Answered::Arrived) {
        state.SkipWithError("the year's first question never came");
        return;
    }
    MeasureIdle(state, caller.Pid());
    caller.Kill();
}

BENCHMARK(IdleInPlay)->Iterations(1)->Unit(benchmark::kSecond);

// A terminal of the sysop's for the program's standard output: what it is
// shown is read and thrown away, so that the program never waits on it.
class ConsoleTerminal {
public:
    ConsoleTerminal()
    {
        if (openpty(&master_, &slave_, nullptr, nullptr, nullptr) != 0)
            return;
        path_ = ttyname(slave_);
        reader_ = std::thread([this] {
            char buffer[4096];
            for (;;) {
                pollfd p{master_, POLLIN, 0};
                if (stop_ || poll(&p, 1, 50) < 0)
                    return;
                if ((p.revents & POLLIN) && read(master_, buffer, sizeof buffer) <= 0)
                    return;
            }
        });
    }
    ~ConsoleTerminal()
    {
        stop_ = true;
        if (reader_.joinable())
            reader_.join();
        for (int fd : {master_, slave_})
            if (fd >= 0)
                close(fd);
    }
    ConsoleTerminal(const ConsoleTerminal&) = delete;
    ConsoleTerminal& operator=(const ConsoleTerminal&) = delete;
    const std::string& Path() const { return path_; }

private:
    int master_ = -1;
    int slave_ = -1;
    std::string path_;
    std::atomic<bool> stop_{false};
    std::thread reader_;
};

// The write() calls, and the bytes they took, to the caller's line and to
// the sysop's console, read from a trace written by `strace -f -y -e
// trace=write` (each descriptor shown with its path). A call that a thread
// switch cut in two ("<unfinished ...>", "<... write resumed>") counts once.
struct WriteCounts {
    long long lineWrites = 0, lineBytes = 0, consoleWrites = 0, consoleBytes = 0;
};

long long ResultOf(const std::string& line)
{
    const std::size_t equals = line.rfind(" = ");
    return equals == std::string::npos ? 0 : std::atoll(line.c_str() + equals + 3);
}

WriteCounts CountWrites(const std::string& trace, const std::string& linePath, const std::string& consolePath)
{
    WriteCounts counts;
    std::map<std::string, long long*> unfinished;  // by process id: where its bytes go
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
        const std::string pid = line.substr(0, line.find(' '));
        if (line.find("<... write resumed>") != std::string::npos) {
            if (auto at = unfinished.find(pid); at != unfinished.end()) {
                *at->second += std::max(0LL, ResultOf(line));
                unfinished.erase(at);
            }
            continue;
        }
        long long* bytes = nullptr;
        if (line.find("write(") == std::string::npos)
            continue;
        if (line.find("<" + linePath + ">") != std::string::npos) {
            ++counts.lineWrites;
            bytes = &counts.lineBytes;
        } else if (line.find("<" + consolePath + ">") != std::string::npos) {
            ++counts.consoleWrites;
            bytes = &counts.consoleBytes;
        } else {
            continue;
        }
        if (line.find("<unfinished ...>") != std::string::npos)
            unfinished[pid] = bytes;
        else
            *bytes += std::max(0LL, ResultOf(line));
    }
    return counts;
}

bool StraceWorks() { return std::system("strace -o /dev/null /bin/true >/dev/null 2>&1") == 0; }

// The day of a caller who joined: five quiet turns, then out.
bool PlayADay(PtyCaller& caller)
{
    using namespace qel::test;
    if (!EnterPlay(caller))
        return false;
    for (int turn = 1; turn <= 5; ++turn)
        if (AnswerFor(caller, turn == 5 ? Step{"[Galaxy Menu]", ""} : Step{"Continue?", "\r"}, StartOfDay(), 20000) !=
            Answered::Arrived)
            return false;
    return Play(caller, {{"Which one?", "q"}, {"Which one?", "q"}}) && caller.Wait() == 0;
}

void WritesPerVisit(benchmark::State& state)
{
    if (!StraceWorks()) {
        state.SkipWithError("strace is needed to count the writes");
        return;
    }
    WriteCounts counts;
    for (auto _ : state) {
        qel::test::TempGameDir dir;
        if (!JoinedGame(state, dir))
            return;
        ConsoleTerminal console;
        PtyCaller caller;
        caller.StandardOutputTo(console.Path());
        const std::string trace = dir.File("writes.trace");
        caller.RunUnder({"/usr/bin/env", "strace", "-f", "-qq", "-y", "-e", "trace=write", "-e", "signal=none", "-o",
                         trace});
        if (!qel::test::Connect(caller, dir.Path()) || !PlayADay(caller)) {
            state.SkipWithError("the visit lost its way");
            return;
        }
        counts = CountWrites(trace, caller.Device(), console.Path());
    }
    state.counters["line_writes"] = static_cast<double>(counts.lineWrites);
    state.counters["line_bytes"] = static_cast<double>(counts.lineBytes);
    state.counters["console_writes"] = static_cast<double>(counts.consoleWrites);
    state.counters["console_bytes"] = static_cast<double>(counts.consoleBytes);
}

BENCHMARK(WritesPerVisit)->Iterations(1)->Unit(benchmark::kSecond);

// Milliseconds from the start of `program` in `directory`, with a new
// terminal as its standard input, output and error, until `text` has
// arrived there, or until it ended when `text` is empty; -1 when it failed.
double MsOnATerminal(const std::string& directory, const std::vector<std::string>& command, const std::string& text)
{
    int master = -1;
    int slave = -1;
    if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0)
        return -1;
    std::vector<std::string> copies = command;
    std::vector<char*> argv;
    for (std::string& word : copies)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    const auto start = SteadyClock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        for (int fd : {0, 1, 2})
            dup2(slave, fd);
        close(master);
        close(slave);
        if (chdir(directory.c_str()) != 0)
            _exit(127);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(slave);
    bool arrived = text.empty();
    std::string seen;
    while (!arrived) {
        pollfd p{master, POLLIN, 0};
        char buffer[4096];
        if (poll(&p, 1, 5000) <= 0)
            break;
        const ssize_t n = read(master, buffer, sizeof buffer);
        if (n <= 0)
            break;
        seen.append(buffer, static_cast<std::size_t>(n));
        arrived = seen.find(text) != std::string::npos;
    }
    if (!text.empty())
        kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    const double ms = std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count();
    close(master);
    return arrived ? ms : -1;
}

void StartUpToFirstScreen(benchmark::State& state)
{
    qel::test::TempGameDir dir;
    if (qel::test::RunQel(dir.Path(), {"Reset", "-Reset.Defaults"}).exitCode != 0) {
        state.SkipWithError("the game could not be reset");
        return;
    }
    dir.Write("DOOR32.SYS", "2\r\n0\r\n38400\r\nB\r\n1\r\nStart Caller\r\n");
    double visit = 1e9;
    double truth = 1e9;
    for (auto _ : state) {
        std::remove(dir.File("InUse.VX").c_str());
        const double v = MsOnATerminal(dir.Path(), {QEL_BINARY, dir.File("DOOR32.SYS")}, "PAUSED");
        const double t = MsOnATerminal(dir.Path(), {"/bin/true"}, "");
        if (v < 0 || t < 0) {
            state.SkipWithError("a run did not start");
            return;
        }
        visit = std::min(visit, v);
        truth = std::min(truth, t);
    }
    state.counters["first_screen_ms"] = visit;
    state.counters["true_ms"] = truth;
    state.counters["times_true"] = visit / truth;
}

BENCHMARK(StartUpToFirstScreen)->Iterations(50)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
