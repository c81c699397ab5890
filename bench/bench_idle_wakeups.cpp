// The real qel as a caller meets it, on pseudo-terminals:
//
// - IdleAtAPrompt: how often an idle door wakes up. The program waits at a
//   prompt for a caller who thinks, and the kernel's count of the process's
//   context switches (all threads) over a few seconds gives its wake-ups a
//   second. Measured on each kind of line; the key reader sleeps in one
//   poll() on the line and the keyboard until the idle routine has work, so
//   at the main menu, with no panel shown, the figure is about nothing.
// - WritesPerVisit: the write() calls one visit makes to the caller's line
//   and to the sysop's console (a terminal of its own), counted by a small
//   library loaded into the program (support/write_counter.cpp): a caller
//   who joined plays a day's five turns at every default and leaves.
// - StartUpToFirstScreen: from the start of the program to the title's
//   pause prompt on a caller's terminal on standard I/O, against the start
//   and end of /bin/true on the same terminal (least of the runs).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <pty.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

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
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    int pid = caller.Pid();
    double perSecond = 0;
    for (auto _ : state) {
        long long before = ContextSwitches(pid);
        auto start = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(3));
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        perSecond = static_cast<double>(ContextSwitches(pid) - before) / seconds;
    }
    state.counters["wakeups_per_s"] = perSecond;
    caller.Type("q");
    (void)caller.Wait();
}

// 0: serial line (pseudo-terminal with the receive thread), 1: standard
// I/O, 2: telnet socket.
BENCHMARK(IdleAtAPrompt)->Arg(0)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kSecond);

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

// The counts the write counter left: line writes and bytes, console writes
// and bytes.
struct WriteCounts {
    long long lineWrites = -1, lineBytes = 0, consoleWrites = -1, consoleBytes = 0;
};

WriteCounts ReadCounts(const std::string& path)
{
    WriteCounts counts;
    std::ifstream in(path);
    std::string name;
    long long writes = 0, bytes = 0;
    while (in >> name >> writes >> bytes) {
        if (name == "line")
            counts.lineWrites = writes, counts.lineBytes = bytes;
        else if (name == "console")
            counts.consoleWrites = writes, counts.consoleBytes = bytes;
    }
    return counts;
}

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
    WriteCounts counts;
    for (auto _ : state) {
        qel::test::TempGameDir dir;
        int slot = -1;
        if (!qel::test::PrepareJoinedGame(dir.Path(), slot)) {
            state.SkipWithError("the game could not be prepared");
            return;
        }
        ConsoleTerminal console;
        PtyCaller caller;
        caller.StandardOutputTo(console.Path());
        const std::string countFile = dir.File("writes.txt");
        setenv("LD_PRELOAD", WRITE_COUNTER, 1);
        setenv("QEL_COUNT_LINE", caller.Device().c_str(), 1);
        setenv("QEL_COUNT_CONSOLE", console.Path().c_str(), 1);
        setenv("QEL_COUNT_FILE", countFile.c_str(), 1);
        const bool started = qel::test::Connect(caller, dir.Path());
        for (const char* name : {"LD_PRELOAD", "QEL_COUNT_LINE", "QEL_COUNT_CONSOLE", "QEL_COUNT_FILE"})
            unsetenv(name);
        if (!started || !PlayADay(caller)) {
            state.SkipWithError("the visit lost its way");
            return;
        }
        counts = ReadCounts(countFile);
    }
    state.counters["line_writes"] = static_cast<double>(counts.lineWrites);
    state.counters["line_bytes"] = static_cast<double>(counts.lineBytes);
    state.counters["console_writes"] = static_cast<double>(counts.consoleWrites);
    state.counters["console_bytes"] = static_cast<double>(counts.consoleBytes);
}

BENCHMARK(WritesPerVisit)->Iterations(1)->Unit(benchmark::kSecond);

// Milliseconds from the start of /bin/true on a new terminal to its end.
double TrueOnATerminal()
{
    int master = -1;
    int slave = -1;
    if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0)
        return -1;
    const auto start = SteadyClock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        for (int fd : {0, 1, 2})
            dup2(slave, fd);
        execl("/bin/true", "true", static_cast<char*>(nullptr));
        _exit(127);
    }
    waitpid(pid, nullptr, 0);
    const double ms = std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count();
    close(master);
    close(slave);
    return ms;
}

// Milliseconds from the start of a visit on standard I/O to its first
// screen's pause prompt.
double VisitToFirstScreen(const qel::test::TempGameDir& dir)
{
    std::remove(dir.File("InUse.VX").c_str());
    PtyCaller caller(PtyCaller::Wiring::StandardIo);
    const auto start = SteadyClock::now();
    if (!caller.Start(dir.Path(), {dir.File("DOOR32.SYS")}) || !caller.WaitFor("PAUSED"))
        return -1;
    const double ms = std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count();
    caller.Kill();
    return ms;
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
        const double v = VisitToFirstScreen(dir);
        const double t = TrueOnATerminal();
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
