// How often an idle door wakes up: the real qel waits at a prompt for a
// caller who thinks, and the kernel's count of the process's context
// switches (all threads) over a few seconds gives its wake-ups a second.
// Measured on each kind of line; the key reader sleeps in one poll() on the
// line and the keyboard, so the figure should be about two (the idle
// routine's tick), far under ten.
#include <benchmark/benchmark.h>

#include <chrono>
#include <dirent.h>
#include <fstream>
#include <string>
#include <thread>

#include "pty_caller.h"
#include "run_qel.h"

namespace {

using qel::test::PtyCaller;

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

} // namespace

BENCHMARK_MAIN();
