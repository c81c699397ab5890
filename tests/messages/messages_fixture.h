#pragma once
// Test support: a scratch game with an open galaxy and a scripted caller.
#include <filesystem>
#include <gtest/gtest.h>

#include "empire/empire_table.h"
#include "galaxy/galaxy.h"
#include "sysop/temp_game.h"
#include "terminal/test_caller.h"

namespace qel::test {

class MessagesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directory("Data");
        ASSERT_TRUE(SaveGalaxy());
        ASSERT_EQ(OpenGalaxy(), 1);
    }

    Empire& Settle(int slot, const char* name)
    {
        Empire& e = Empires()[static_cast<std::size_t>(slot)];
        e.Reset(slot);
        e.SetName(name);
        return e;
    }

    ScriptedCaller caller;
    TempGame game;
};

} // namespace qel::test
