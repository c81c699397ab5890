// The cost of the storage layer beside plain file work on the same bytes:
// a sweep over a stream of report-sized records against copying the file,
// and a full galaxy load and save against reading and writing its files.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <span>
#include <unistd.h>
#include <string>
#include <vector>

#include "empire/empire_table.h"
#include "galaxy/galaxy.h"
#include "platform/durable_file.h"
#include "storage/galaxy/galaxy_files.h"
#include "storage/galaxy/system_record.h"
#include "storage/record_bytes.h"
#include "storage/security_check.h"
#include "storage/stream_file.h"
#include "storage/stream_record.h"
#include "storage/type_registry.h"
#include "terminal/date_time.h"

namespace qel {
namespace {

// About what a battle report holds: a few fields and two lines of text.
class BenchReport final : public StoredObject {
public:
    static constexpr std::int32_t kSize = 200;
    std::string_view ClassName() const override { return "BenchReport"; }
    std::int32_t DataSize() const override { return kSize; }
    std::int16_t IsObsolete() const override { return 0; }
    void EncodeData(std::span<std::uint8_t> out) const override
    {
        PutI32(out.data(), 0, id);
        std::fill(out.begin() + 4, out.end(), static_cast<std::uint8_t>('r'));
    }
    void DecodeData(std::span<const std::uint8_t> in) override { id = GetI32(in.data(), 0); }
    std::int32_t id = 0;
};

const bool kRegistered = RegisterClass("BenchReport", [] {
    // One reused instance, as the classes read in bulk hand out.
    static auto shared = std::make_shared<BenchReport>();
    return shared;
});

// Runs the benchmarks in a scratch game directory.
class Workspace {
public:
    Workspace()
    {
        path_ = std::filesystem::temp_directory_path() / ("qel-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path_ / "Data");
        std::filesystem::create_directories(path_ / "NEWS");
        std::filesystem::current_path(path_);
        CaptureStartTime();
    }
    ~Workspace()
    {
        std::error_code ignored;
        std::filesystem::current_path("/", ignored);
        std::filesystem::remove_all(path_, ignored);
    }

private:
    std::filesystem::path path_;
};

Workspace& TheWorkspace()
{
    static Workspace workspace;
    return workspace;
}

void WriteStream(const std::string& base, std::int64_t records)
{
    std::vector<std::uint8_t> bytes;
    BenchReport report;
    for (std::int64_t i = 0; i < records; ++i) {
        report.id = static_cast<std::int32_t>(i);
        std::vector<std::uint8_t> record = StreamRecord::Encode(report);
        bytes.insert(bytes.end(), record.begin(), record.end());
    }
    std::ofstream(LiveFileName(base), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void BM_StreamSweep(benchmark::State& state)
{
    TheWorkspace();
    WriteStream("Data/Bench", state.range(0));
    for (auto _ : state) {
        StreamFile sweep;
        sweep.Open("Data/Bench");
        std::int64_t seen = 0;
        while (auto object = sweep.ReadNext()) {
            ++seen;
            sweep.Write(*object);
        }
        benchmark::DoNotOptimize(sweep.Close());
        if (seen != state.range(0))
            state.SkipWithError("records lost");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_StreamSweep)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity();

// A sweep that changes the file: `change` decides for each record whether
// it is dropped (false) and may change it. The stream is laid anew before
// each run, outside the timing.
template <typename Change>
void SweepChanging(benchmark::State& state, const std::string& base, Change change)
{
    TheWorkspace();
    for (auto _ : state) {
        state.PauseTiming();
        WriteStream(base, state.range(0));
        state.ResumeTiming();
        StreamFile sweep;
        sweep.Open(base);
        while (auto object = sweep.ReadNext())
            if (change(static_cast<BenchReport&>(*object)))
                sweep.Write(*object);
        if (!sweep.Close())
            state.SkipWithError("rewrite failed");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The first record dropped: the whole file is written again, every other
// record copied as it was stored.
void BM_StreamSweepDropOne(benchmark::State& state)
{
    SweepChanging(state, "Data/DropOne", [](BenchReport& report) { return report.id != 0; });
}
BENCHMARK(BM_StreamSweepDropOne)->Arg(100000)->Unit(benchmark::kMillisecond);

// Every record changed, so every record is sealed afresh.
void BM_StreamSweepChangeAll(benchmark::State& state)
{
    SweepChanging(state, "Data/ChangeAll", [](BenchReport& report) {
        report.id += 1;
        return true;
    });
}
BENCHMARK(BM_StreamSweepChangeAll)->Arg(100000)->Unit(benchmark::kMillisecond);

// The same bytes read and written in large blocks, flushed and renamed the
// same way, with no records, checks or objects.
void BM_PlainStreamCopy(benchmark::State& state)
{
    TheWorkspace();
    WriteStream("Data/Plain", state.range(0));
    std::vector<char> buffer(64 * 1024);
    for (auto _ : state) {
        DurableFile in;
        DurableFile out;
        if (!in.Open("Data/Plain.II", OpenMode::ReadCreate) || !out.Open("Data/Plain.$$$", OpenMode::WriteTruncate))
            state.SkipWithError("open failed");
        while (std::size_t got = in.Read(buffer.data(), buffer.size()))
            out.Write(buffer.data(), got);
        benchmark::DoNotOptimize(out.Sync());
        in.Close();
        out.Close();
        benchmark::DoNotOptimize(AtomicRename("Data/Plain.$$$", "Data/Plain.II"));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PlainStreamCopy)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity();

// The check of one range the size of a record's data part: sealing
// (checksums, a fresh key, scrambling) and verifying (unscrambling,
// checksums), the two halves of every changed record a sweep handles.
void BM_SealRange(benchmark::State& state)
{
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(state.range(0)), 'r');
    for (auto _ : state) {
        const SecurityCheck block = SecurityCheck::Seal(bytes);
        benchmark::DoNotOptimize(block);
        if (!SecurityCheck::Unseal(bytes, block))
            state.SkipWithError("unseal failed");
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SealRange)->Arg(30)->Arg(200)->Arg(4096);

void BM_VerifyRange(benchmark::State& state)
{
    const std::vector<std::uint8_t> plain(static_cast<std::size_t>(state.range(0)), 'r');
    std::vector<std::uint8_t> sealed = plain;
    const SecurityCheck block = SecurityCheck::Seal(sealed);
    std::vector<std::uint8_t> bytes;
    for (auto _ : state) {
        bytes = sealed;
        if (!SecurityCheck::Verify(bytes, block))
            state.SkipWithError("verify failed");
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_VerifyRange)->Arg(30)->Arg(200)->Arg(4096);

void SaveBenchGalaxy()
{
    TheWorkspace();
    System().SetDefaults();
    System().SetBbsName("Bench BBS");
    Galaxy().SetDefaults();
    Galaxy().SetName("Bench Galaxy");
    for (int slot = 0; slot < kEmpireSlots; ++slot) {
        Empires()[static_cast<std::size_t>(slot)].Reset(slot);
        Empires()[static_cast<std::size_t>(slot)].SetName("Realm " + std::to_string(slot));
    }
    (void)SaveGalaxy();
}

void BM_GalaxyLoadSave(benchmark::State& state)
{
    SaveBenchGalaxy();
    for (auto _ : state) {
        (void)LoadSystemRecord();
        if (OpenGalaxy() != 1)
            state.SkipWithError("galaxy did not open");
        Empires()[3].money += 1;
        CloseGalaxy();
    }
}
BENCHMARK(BM_GalaxyLoadSave)->Unit(benchmark::kMicrosecond);

// Reads the four files and writes each back beside itself, flushed and
// renamed: the disk work of a save without sealing, checks or the marker.
void BM_PlainGalaxyFiles(benchmark::State& state)
{
    SaveBenchGalaxy();
    const char* files[] = {kSystemFile, kGalaxyFile, kEmpireFile, kPirateFile};
    std::vector<char> buffer(32 * 1024);
    for (auto _ : state) {
        for (const char* file : files) {
            DurableFile in;
            if (!in.Open(file, OpenMode::ReadCreate))
                state.SkipWithError("open failed");
            std::size_t got = in.Read(buffer.data(), buffer.size());
            in.Close();
            DurableFile out;
            const std::string fresh = std::string(file) + ".new";
            if (!out.Open(fresh, OpenMode::WriteTruncate))
                state.SkipWithError("open failed");
            out.Write(buffer.data(), got);
            benchmark::DoNotOptimize(out.Sync());
            out.Close();
            benchmark::DoNotOptimize(RenameFile(fresh, file));
        }
        benchmark::DoNotOptimize(SyncDirectoryOf(kGalaxyFile));
    }
}
BENCHMARK(BM_PlainGalaxyFiles)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace qel

BENCHMARK_MAIN();
