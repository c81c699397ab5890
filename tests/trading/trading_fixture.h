#pragma once
// A scratch game with a few empires that trade with each other, a scripted
// caller, and helpers to put fleets into "Data/Trading" and read them back.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "diplomacy/treaty_word.h"
#include "empire/empire_table.h"
#include "messages/message.h"
#include "storage/stream_file.h"
#include "sysop/temp_game.h"
#include "terminal/caller.h"
#include "terminal/date_time.h"
#include "terminal/test_caller.h"
#include "trading/trading.h"

namespace qel::test {

inline Empire& At(int slot) { return Empires()[static_cast<std::size_t>(slot)]; }

// Both words of the pair hold a free-trade treaty.
inline void Befriend(int a, int b)
{
    const std::uint32_t word = Treaty{0, TreatyKind::FreeTrade, TreatyAction::None, 0, 0}.Word();
    At(a).treaties[static_cast<std::size_t>(b)] = word;
    At(b).treaties[static_cast<std::size_t>(a)] = word;
}

inline Goods Make(std::initializer_list<std::pair<GoodsIndex, std::int32_t>> amounts)
{
    Goods goods{};
    for (auto [index, amount] : amounts)
        goods[static_cast<std::size_t>(index)] = amount;
    return goods;
}

// Every fleet of the file in order, each with the class of what followed it
// when it claims a message.
struct StoredFleet {
    TradingFleet fleet;
    std::string messageFirstLine;
};

inline std::vector<StoredFleet> StoredFleets()
{
    RegisterTradingClasses();
    std::vector<StoredFleet> fleets;
    StreamFile sweep;
    sweep.Open(kTradingFile);
    while (auto object = sweep.ReadNext()) {
        if (auto fleet = std::dynamic_pointer_cast<TradingFleet>(object))
            fleets.push_back({*fleet, ""});
        else if (auto message = std::dynamic_pointer_cast<Message>(object); message && !fleets.empty())
            fleets.back().messageFirstLine = std::string(message->LineText(0));
        sweep.Write(*object);
    }
    (void)sweep.Close();
    return fleets;
}

class TradingTest : public ::testing::Test {
protected:
    TradingTest()
    {
        std::filesystem::create_directory("Data");
        RegisterTradingClasses();
        for (int slot = 0; slot < kEmpireSlots; ++slot) {
            At(slot) = Empire{};
            At(slot).empireNumber = -1;
        }
        Add(0, "Alpha");
        Add(1, "Bravo");
        Add(2, "Charlie");
        Befriend(0, 1);
    }
    ~TradingTest() override
    {
        for (int slot = 0; slot < kEmpireSlots; ++slot) {
            At(slot) = Empire{};
            At(slot).empireNumber = -1;
        }
    }

    static Empire& Add(int slot, const char* name)
    {
        Empire& e = At(slot);
        e.empireNumber = static_cast<std::int16_t>(slot);
        e.SetName(name);
        e.Planets(0).count = 10;
        e.population = 1000;
        e.year = 5;
        return e;
    }

    // A fleet due now, from `from` to `to` in `state`.
    static TradingFleet Fleet(int from, int to, FleetState state, const Goods& offer, const Goods& demand)
    {
        TradingFleet fleet;
        fleet.sentTime = Now() - 10;
        fleet.fromEmpire = static_cast<std::int16_t>(from);
        fleet.toEmpire = static_cast<std::int16_t>(to);
        fleet.state = state;
        fleet.offer = offer;
        fleet.demand = demand;
        return fleet;
    }

    static void Store(const StoredObject& object) { ASSERT_TRUE(AppendObject(kTradingFile, object)); }

    // Runs with the keys and returns what the caller's screen shows.
    template <typename F>
    std::string Run(std::string_view keys, F&& action)
    {
        caller.Type(keys);
        action();
        EXPECT_EQ(caller.KeysLeft(), 0u) << keys;
        std::string shown = caller.Screen();
        (void)caller.TakeSent();
        return shown;
    }

    TempGame game;
    ScriptedCaller caller{{.ansi = false}};
};

} // namespace qel::test
