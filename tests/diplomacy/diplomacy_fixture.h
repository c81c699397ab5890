#pragma once
// A galaxy of a few empires in the process-wide table and a scripted caller,
// for the diplomacy dialogues.
#include <gtest/gtest.h>

#include "config/resource.h"
#include "diplomacy/diplomacy.h"
#include "empire/empire_table.h"
#include "storage/galaxy/galaxy_state.h"
#include "terminal/caller.h"
#include "terminal/test_caller.h"
#include "terminal/user_stream.h"

namespace qel::test {

inline Empire& At(int slot) { return Empires()[static_cast<std::size_t>(slot)]; }
// The word `of` holds for `with`.
inline std::uint32_t& Word(int of, int with) { return At(of).treaties[static_cast<std::size_t>(with)]; }

class DiplomacyTest : public ::testing::Test {
protected:
    DiplomacyTest()
    {
        ResetResources();
        ClearTable();
        Galaxy().weaponsMaster = -1;
        Add(0, "Alpha");
        Add(1, "Bravo");
        Add(2, "Charlie");
    }
    ~DiplomacyTest() override
    {
        ClearTable();
        Galaxy().weaponsMaster = -1;
        ResetResources();
    }

    static void ClearTable()
    {
        for (int slot = 0; slot < kEmpireSlots; ++slot) {
            Empire& e = Empires()[static_cast<std::size_t>(slot)];
            e = Empire{};
            e.empireNumber = -1;
        }
    }

    static Empire& Add(int slot, const char* name, int planets = 10, int population = 1000)
    {
        Empire& e = Empires()[static_cast<std::size_t>(slot)];
        e.empireNumber = static_cast<std::int16_t>(slot);
        e.SetName(name);
        e.Planets(0).count = planets;
        e.population = population;
        return e;
    }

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

    ScriptedCaller caller{{.ansi = false}};
};

} // namespace qel::test
