#pragma once
// Test support: a scratch game with an open galaxy, a scripted caller (which
// also fixes the clock and the run's start time) and the covert classes
// registered.
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "covert/covert_events.h"
#include "covert/event.h"
#include "empire/empire_table.h"
#include "galaxy/galaxy.h"
#include "messages/message_classes.h"
#include "messages/report.h"
#include "storage/stream_file.h"
#include "sysop/temp_game.h"
#include "terminal/random.h"
#include "terminal/test_caller.h"

namespace qel::test {

class CovertTest : public ::testing::Test {
protected:
    static constexpr DateTime kHour = 3'600;

    void SetUp() override
    {
        std::filesystem::create_directory("Data");
        std::filesystem::create_directory("NEWS");
        ASSERT_TRUE(SaveGalaxy());
        ASSERT_EQ(OpenGalaxy(), 1);
        RegisterMessageClasses();
        RegisterCovertEventClasses();
        ResetNextDueTime(StartTime());
        SetPlayedEmpire(-1);
        SeedRandom(12345);
    }
    void TearDown() override { SetPlayedEmpire(-1); }

    Empire& Settle(int slot, const char* name)
    {
        Empire& e = Empires()[static_cast<std::size_t>(slot)];
        e.Reset(slot);
        e.SetName(name);
        return e;
    }

    // The clock moved to `seconds` after the start of the run.
    void AdvanceTo(DateTime seconds) { caller.Clock().SetLocalSeconds(StartTime() + seconds); }

    // The class names in "Data/Event", in file order; the file is kept.
    static std::vector<std::string> StoredClasses()
    {
        std::vector<std::string> names;
        StreamFile sweep;
        sweep.Open(kDelayedEventFile);
        while (auto object = sweep.ReadNext()) {
            names.emplace_back(object->ClassName());
            sweep.Write(*object);
        }
        (void)sweep.Close();
        return names;
    }

    // The texts of a report file addressed to `slot`, colour codes removed.
    static std::vector<std::string> ReportsTo(int slot, const char* file = kReportFile)
    {
        std::vector<std::string> texts;
        StreamFile sweep;
        sweep.Open(file);
        while (auto object = sweep.ReadNext()) {
            const auto* report = dynamic_cast<const Report*>(object.get());
            if (report && report->IncludesEmpire(slot))
                texts.push_back(WithoutCodes(report->Text()));
            sweep.Write(*object);
        }
        (void)sweep.Close();
        return texts;
    }

    static std::string WithoutCodes(std::string_view text)
    {
        std::string plain;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '^' && i + 3 < text.size() + 0 && text[i + 1] == '\\') {
                i += 3;
                continue;
            }
            plain += text[i];
        }
        return plain;
    }

    ScriptedCaller caller;
    TempGame game;
};

} // namespace qel::test
