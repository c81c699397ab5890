// Callers on several nodes of one shared game ("Nodes.Shared"), played by
// scripts over pseudo-terminals against the real qel: 1, 2, 4 and 8 of them
// play a day's turns at once. Reported: how long a step held the turn lock
// (each program writes its steps' times to "Nodes.Timing"), and how long
// the caller waited from a key to the end of the program's answer (the
// next question on the screen), as 50th and 99th percentiles.
//
// The second argument is how long a caller thinks before each key, in
// milliseconds: 0 types the next key the moment the question is on the
// screen (the lock is then never free, and every caller queues behind the
// others: a measure of how many steps a second the game takes); 100 stands
// for callers who read and type, each key 50 to 150 ms after its question,
// still several times faster than people at a keyboard.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "play_steps.h"
#include "run_qel.h"
#include "shared_caller.h"

namespace {

using namespace qel::test;
using SteadyClock = std::chrono::steady_clock;

double Percentile(std::vector<double> values, double fraction)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(at, values.size() - 1)];
}

const char* const kNames[] = {"Amber", "Basalt", "Cobalt", "Dune", "Ember", "Flint", "Garnet", "Heath"};

// One caller's day: into play, every question answered until the turns
// are used, back to the galaxy menu and out. The key-to-answer times go
// to `latencies` (milliseconds). False when the script lost its way.
bool PlayTheDay(SharedCaller& caller, const std::string& directory, int thinkMs, std::vector<double>& latencies)
{
    std::mt19937 draws(static_cast<unsigned>(caller.node));
    std::uniform_int_distribution<int> think(thinkMs / 2, thinkMs * 3 / 2);
    if (!StartShared(caller, directory) || !EnterGalaxy(caller))
        return false;
    std::vector<Step> answers = SharedYearAnswers();
    answers.push_back({"Continue?", "\r"});
    std::vector<std::string> texts{"[Galaxy Menu]"};
    for (const Step& answer : answers)
        texts.emplace_back(answer.waitFor);
    PtyCaller& line = *caller.line;
    // The first key answers the galaxy menu: thought over like the rest.
    const auto pause = [&] {
        if (thinkMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(think(draws)));
    };
    pause();
    auto typed = SteadyClock::now();
    line.Type("4");
    for (int questions = 0; questions < 2000; ++questions) {
        const int found = line.NextOf(texts, 20000);
        const auto answered = SteadyClock::now();
        if (found < 0)
            return false;
        latencies.push_back(std::chrono::duration<double, std::milli>(answered - typed).count());
        if (found == 0)
            return ToMenuPrompt(caller) && LeaveShared(caller);
        pause();
        typed = SteadyClock::now();
        line.Type(answers[static_cast<std::size_t>(found - 1)].keys);
    }
    return false;
}

std::vector<double> LockTimes(const std::string& path)
{
    std::vector<double> micros;
    std::ifstream in(path);
    double value = 0;
    while (in >> value)
        micros.push_back(value);
    return micros;
}

void SharedNodesPlayTheirTurns(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const int thinkMs = static_cast<int>(state.range(1));
    for (auto _ : state) {
        state.PauseTiming();
        TempGameDir dir;
        std::vector<SharedCaller> joined;
        std::vector<std::string> names(kNames, kNames + count);
        if (!PrepareSharedGame(dir.Path()) || !JoinAll(dir.Path(), joined, names)) {
            state.SkipWithError("the callers could not join");
            return;
        }
        for (SharedCaller& caller : joined)
            (void)LeaveShared(caller);
        const std::string timing = dir.File("timing.txt");
        dir.Write("RESOURCE.DAT", "Nodes.Shared #t\nNodes.Timing \"" + timing + "\"\n");
        state.ResumeTiming();

        std::vector<std::vector<double>> latencies(static_cast<std::size_t>(count));
        std::vector<SharedCaller> callers;
        for (int i = 0; i < count; ++i)
            callers.push_back(Named(kNames[i], i + 1));
        std::vector<char> played(static_cast<std::size_t>(count), 0);
        std::vector<std::thread> threads;
        for (int i = 0; i < count; ++i)
            threads.emplace_back([&, i] {
                const auto at = static_cast<std::size_t>(i);
                played[at] = PlayTheDay(callers[at], dir.Path(), thinkMs, latencies[at]) ? 1 : 0;
            });
        for (std::thread& thread : threads)
            thread.join();
        if (std::count(played.begin(), played.end(), 1) != count) {
            state.SkipWithError("a caller's script lost its way");
            return;
        }
        std::vector<double> keys;
        for (const std::vector<double>& one : latencies)
            keys.insert(keys.end(), one.begin(), one.end());
        const std::vector<double> held = LockTimes(timing);
        state.counters["lock_p50_ms"] = Percentile(held, 0.50) / 1000;
        state.counters["lock_p99_ms"] = Percentile(held, 0.99) / 1000;
        state.counters["key_p50_ms"] = Percentile(keys, 0.50);
        state.counters["key_p99_ms"] = Percentile(keys, 0.99);
        state.counters["steps"] = static_cast<double>(held.size());
        state.counters["keys"] = static_cast<double>(keys.size());
    }
}

BENCHMARK(SharedNodesPlayTheirTurns)
    ->ArgNames({"callers", "think_ms"})
    ->ArgsProduct({{1, 2, 4, 8}, {0, 100}})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
