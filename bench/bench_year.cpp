// One year of the empire economy without a ruler at the keys, for all 25
// empires of a galaxy: command ship, production, the bills (paid
// automatically when the money suffices, otherwise bill by bill while it
// lasts), population, score and goodwill, and the drift of planet rates.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "empire/year_steps.h"
#include "terminal/output_stream.h"
#include "terminal/random.h"

namespace qel {
namespace {

// A galaxy of empires that differ in size, forces, unrest and treaties.
EmpireTable MakeGalaxy()
{
    EmpireTable table;
    for (int slot = 0; slot < kEmpireSlots; ++slot) {
        Empire& e = table[static_cast<std::size_t>(slot)];
        e.Reset(slot, EmpireResetSettings{});
        e.SetName("Empire");
        const int grow = slot % 7;
        for (int t = 0; t < kPlanetTypes; ++t) {
            e.planets[static_cast<std::size_t>(t)].count += grow * (t + 1);
        }
        e.planets[kSupply] = {2 + slot, 12, 15};
        e.planets[kPetroleum].count = slot % 4;
        e.planets[kAntipollution].count = slot % 3;
        e.soldiers = 500 * slot;
        e.fighters = 100 * slot;
        e.heavyCruisers = 5 * slot;
        e.defenseStations = 20 * slot;
        e.generals = slot;
        e.effectiveness = static_cast<std::int8_t>(80 + slot % 21);
        e.insurgency = slot % 5;
        e.population = 40 + 30 * slot;
        e.pollution = 10 * (slot % 6);
        e.money = 10'000 + 20'000 * (slot % 5);
        e.year = static_cast<std::int16_t>(slot - 20);
        e.commandShip = static_cast<std::int8_t>(slot % 3 == 0 ? 40 : 0);
        e.treaties[static_cast<std::size_t>((slot + 1) % kEmpireSlots)] = 2u << 8;
    }
    return table;
}

void PayWhatTheMoneyAllows(Empire& e, const Bills& bills, GalaxyEconomy& galaxy)
{
    if (bills.RequiredTotal() <= e.money.Value()) {
        PayAutomatically(e, bills, galaxy);
        return;
    }
    std::int64_t working = std::max<std::int64_t>(e.money.Value(), 0);
    Bills paid;
    for (std::int32_t Bills::*bill : {&Bills::coordinatorBill, &Bills::loanBill, &Bills::planetBill,
                                      &Bills::militaryBill, &Bills::violenceBill}) {
        const std::int64_t amount = std::clamp<std::int64_t>(bills.*bill, 0, working);
        paid.*bill = static_cast<std::int32_t>(amount);
        working -= amount;
    }
    e.money = working;
    ApplyPayments(e, bills, paid, galaxy);
}

void RunYear(EmpireTable& table, GalaxyEconomy& galaxy)
{
    for (Empire& e : table) {
        e.ClearYearFields();
        e.AdvanceCommandShip();
        const ProductionResult produced = Produce(e, galaxy);
        benchmark::DoNotOptimize(produced);
        PayWhatTheMoneyAllows(e, ComputeBills(e, galaxy), galaxy);
        const PopulationChange change = ChangePopulation(e);
        benchmark::DoNotOptimize(change);
        ScoreAndGoodwillStep(e);
        DriftStep(e);
        ++e.year;
    }
}

// The galaxy grows older from one iteration to the next, as in play.
void BM_YearOfAllEmpires(benchmark::State& state)
{
    EmpireTable table = MakeGalaxy();
    GalaxyEconomy galaxy;
    galaxy.empires = &table;
    SeedRandom(12345);
    for (auto _ : state) {
        RunYear(table, galaxy);
        benchmark::ClobberMemory();
    }
    state.counters["years/s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(BM_YearOfAllEmpires);

// Every year starts again from the same young galaxy (the copy is timed too).
void BM_YearOfFreshGalaxy(benchmark::State& state)
{
    const EmpireTable start = MakeGalaxy();
    EmpireTable table;
    GalaxyEconomy galaxy;
    galaxy.empires = &table;
    SeedRandom(12345);
    for (auto _ : state) {
        table = start;
        RunYear(table, galaxy);
        benchmark::ClobberMemory();
    }
    state.counters["years/s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(BM_YearOfFreshGalaxy);

// The same year with its reports written to a stream that drops them.
class NullStream final : public OutputStream {
public:
    void WriteDevice(std::string_view bytes) override { benchmark::DoNotOptimize(bytes.data()); }
};

void BM_YearWithReports(benchmark::State& state)
{
    const EmpireTable start = MakeGalaxy();
    EmpireTable table;
    GalaxyEconomy galaxy;
    galaxy.empires = &table;
    NullStream out;
    SeedRandom(12345);
    for (auto _ : state) {
        table = start;
        for (Empire& e : table) {
            e.AdvanceCommandShip();
            ProductionStep(e, galaxy, out);
            PayWhatTheMoneyAllows(e, ComputeBills(e, galaxy), galaxy);
            PopulationStep(e, out);
            ScoreAndGoodwillStep(e);
            DriftStep(e);
        }
        benchmark::ClobberMemory();
    }
    state.counters["years/s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(BM_YearWithReports);

} // namespace
} // namespace qel

BENCHMARK_MAIN();
