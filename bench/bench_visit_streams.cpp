// What a visit does with the message and report files of a galaxy with a
// long history, when none of what they hold is for the visiting ruler:
// the covert, battle and turn reports, the messages, and the arrival
// notices of a shared game, with 1,000, 10,000 and 100,000 messages and as
// many reports stored for others. Beside the CPU time, each reports the
// bytes the visit wrote (as /proc/self/io counts them: `wchar` handed to
// write calls, `write_bytes` sent to the disk), per visit.
//
// The daily maintenance over the same files, and a first visit that has
// no index of the files yet, are measured too.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

#include "empire/empire_table.h"
#include "galaxy/galaxy.h"
#include "maintenance/maintenance.h"
#include "messages/arrival_notices.h"
#include "messages/message.h"
#include "messages/messages.h"
#include "messages/report.h"
#include "messages/report_out.h"
#include "messages/reports.h"
#include "storage/galaxy/galaxy_files.h"
#include "storage/galaxy/player.h"
#include "storage/stream_file.h"
#include "storage/stream_record.h"
#include "terminal/date_time.h"
#include "terminal/test_caller.h"

namespace qel {
namespace {

constexpr int kVisitor = 0;

// The counters of /proc/self/io.
std::map<std::string, std::int64_t> ProcessIo()
{
    std::map<std::string, std::int64_t> io;
    std::ifstream in("/proc/self/io");
    std::string name;
    std::int64_t value = 0;
    while (in >> name >> value)
        io[name.substr(0, name.size() - 1)] = value;
    return io;
}

// A scratch game of 25 empires, its galaxy open, with a scripted caller.
class Game {
public:
    Game()
    {
        path_ = std::filesystem::temp_directory_path() / ("qel-visit-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path_ / "Data");
        std::filesystem::create_directories(path_ / "NEWS");
        std::filesystem::current_path(path_);
        CaptureStartTime();
        Galaxy().SetDefaults();
        Galaxy().SetName("Bench Galaxy");
        for (int slot = 0; slot < kEmpireSlots; ++slot) {
            Empire& e = Empires()[static_cast<std::size_t>(slot)];
            e.Reset(slot);
            e.SetName("Realm " + std::to_string(slot));
            e.SetPlayer(slot);
            e.daysUntilInactive = 30'000;  // no daily maintenance of the runs erases it
        }
        (void)SaveGalaxy();
        (void)OpenGalaxy();
    }
    ~Game()
    {
        CloseAllGalaxyOpens();
        std::error_code ignored;
        std::filesystem::current_path("/", ignored);
        std::filesystem::remove_all(path_, ignored);
    }

private:
    test::ScriptedCaller caller_;
    std::filesystem::path path_;
};

void WriteRecords(const char* base, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream(LiveFileName(base), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    std::filesystem::remove(IndexFileName(base));
}

void Add(std::vector<std::uint8_t>& bytes, const StoredObject& object)
{
    const std::vector<std::uint8_t> record = StreamRecord::Encode(object);
    bytes.insert(bytes.end(), record.begin(), record.end());
}

// `count` private messages of three lines, each from one empire to
// another, none of them the visitor.
void StoreMessages(std::int64_t count)
{
    std::vector<std::uint8_t> bytes;
    Message m;
    for (std::int64_t i = 0; i < count; ++i) {
        const int from = 1 + static_cast<int>(i % 24);
        const int to = 1 + static_cast<int>((i + 7) % 24);
        m.sender = static_cast<std::int16_t>(from);
        m.SetFrom("Realm " + std::to_string(from));
        m.SetRecipients(EmpireSet::Of({to}));
        m.sent = Now();
        m.expires = Now() + Message::kLifetime;
        m.lineCount = 3;
        for (int line = 0; line < 3; ++line)
            m.SetLine(line, "Your fleet was seen near our border; we expect an answer soon.");
        Add(bytes, m);
    }
    WriteRecords(kMessageFile, bytes);
}

// `count` reports for others, half in "Data/Report" and a quarter each in
// the battle and the covert file.
void StoreReports(std::int64_t count)
{
    std::map<const char*, std::vector<std::uint8_t>> files;
    Report r;
    for (std::int64_t i = 0; i < count; ++i) {
        const char* file = i % 2 == 0 ? kReportFile : i % 4 == 1 ? kBattlesFile : kCovertOpFile;
        r.Clear();
        r.AddRecipient(1 + static_cast<int>(i % 24));
        for (char c : std::string("Realm 12 attacked but was repelled by your forces. You lost 120 soldiers "
                                  "and 12 fighters; the enemy lost 300 soldiers."))
            r.Append(c);
        Add(files[file], r);
    }
    for (const char* file : {kReportFile, kBattlesFile, kCovertOpFile})
        WriteRecords(file, files[file]);
}

void StoreHistory(std::int64_t count)
{
    StoreMessages(count);
    StoreReports(count);
}

// The stream work of a visit, as a visit does it for the visitor.
void Visit(const Player& player)
{
    const Empire& empire = Empires()[kVisitor];
    benchmark::DoNotOptimize(ShowCovertReports(player, empire));
    benchmark::DoNotOptimize(ShowBattleReports(player, empire));
    benchmark::DoNotOptimize(ReadMessages(empire));
    SetNewReportsWaiting(true);
    benchmark::DoNotOptimize(ShowNewReports(player, empire));
    CheckArrivals();
}

// Per-visit counters from /proc/self/io over the timed loop.
class IoCounters {
public:
    IoCounters() : before_(ProcessIo()) {}
    void Report(benchmark::State& state) const
    {
        std::map<std::string, std::int64_t> after = ProcessIo();
        const double visits = static_cast<double>(state.iterations());
        state.counters["wchar/visit"] = static_cast<double>(after["wchar"] - before_.at("wchar")) / visits;
        state.counters["write_bytes/visit"] =
            static_cast<double>(after["write_bytes"] - before_.at("write_bytes")) / visits;
    }

private:
    std::map<std::string, std::int64_t> before_;
};

void BM_VisitWithNothingForTheRuler(benchmark::State& state)
{
    Game game;
    StoreHistory(state.range(0));
    Player player;
    WatchArrivalsFor(kVisitor);
    Visit(player);  // the first visit makes the files' indexes
    IoCounters io;
    for (auto _ : state)
        Visit(player);
    io.Report(state);
}
BENCHMARK(BM_VisitWithNothingForTheRuler)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// A visit after another ruler sent a message and a battle report went out
// since the last one: the indexes read the two new records and are written
// again.
void BM_VisitAfterOthersWrote(benchmark::State& state)
{
    Game game;
    StoreHistory(state.range(0));
    Player player;
    WatchArrivalsFor(kVisitor);
    Visit(player);
    Message m;
    m.sender = 3;
    m.SetRecipients(EmpireSet::Of({5}));
    m.sent = Now();
    m.expires = Now() + Message::kLifetime;
    IoCounters io;
    for (auto _ : state) {
        state.PauseTiming();
        (void)AppendObject(kMessageFile, m);
        {
            ReportOut battle(5, kBattlesFile);
            battle << "Realm 3 attacked you and defeated your forces.";
        }
        state.ResumeTiming();
        Visit(player);
    }
    io.Report(state);
}
BENCHMARK(BM_VisitAfterOthersWrote)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The first visit with no index yet (a game from before the indexes, or
// indexes lost): each file is read once whole to make its index.
void BM_FirstVisitMakesTheIndexes(benchmark::State& state)
{
    Game game;
    StoreHistory(state.range(0));
    Player player;
    WatchArrivalsFor(kVisitor);
    IoCounters io;
    for (auto _ : state) {
        state.PauseTiming();
        for (const char* file : {kMessageFile, kReportFile, kBattlesFile, kCovertOpFile})
            std::filesystem::remove(IndexFileName(file));
        state.ResumeTiming();
        Visit(player);
    }
    io.Report(state);
}
BENCHMARK(BM_FirstVisitMakesTheIndexes)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The daily maintenance over the same files: its backups copy them, and
// its sweeps drop what has expired (here nothing, so they only read).
void BM_DailyMaintenance(benchmark::State& state)
{
    Game game;
    StoreHistory(state.range(0));
    CloseAllGalaxyOpens();
    IoCounters io;
    for (auto _ : state) {
        state.PauseTiming();
        (void)OpenGalaxy();
        Galaxy().lastDailyMaintenance = Today() - kSecondsPerDay;
        Galaxy().lastHourlyMaintenance = Now();
        CloseGalaxy();
        state.ResumeTiming();
        if (RunMaintenance() != MaintenanceRun::Daily)
            state.SkipWithError("no daily maintenance ran");
    }
    io.Report(state);
}
BENCHMARK(BM_DailyMaintenance)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace qel

BENCHMARK_MAIN();
