// The daily copies of the data files and the move of the daily news.
#include <gtest/gtest.h>
#include <map>

#include "maintenance/data_backup.h"
#include "config/resource.h"
#include "maintenance/maintenance.h"
#include "maintenance/news_rotation.h"
#include "maintenance_fixture.h"
#include "platform/durable_file.h"

namespace qel {
namespace {

using Backups = test::MaintenanceGame;

TEST_F(Backups, DailyMaintenanceCopiesTheFilesAsTheyStoodOnDisk)
{
    game.Write("Data/Message.II", std::string(2048, 'm'));  // two whole blocks
    game.Write("Data/Report.II", std::string(3000, 'r'));
    game.Write("Data/Battles.II", std::string(1025, 'b'));  // a block and one byte
    game.Write("Data/Event.II", "");
    std::map<std::string, std::string> before;
    for (const char* file : kBackedUpFiles)
        if (game.Exists(file))
            before[file] = game.Read(file);
    ASSERT_TRUE(before.count("Data/Galaxy.II") && before.count("Data/Empire.II"));

    // The log is to hold errors only: the visit log's line of the pass is off.
    game.Write("RESOURCE.DAT", "Log.Visits #f\n");
    ResetResources();
    NewRunOnDay(1);
    ASSERT_EQ(RunMaintenance(), MaintenanceRun::Daily);
    ResetResources();
    for (const char* file : kBackedUpFiles) {
        const std::string copy = std::string("Backup/") + (file + 5);
        if (before.count(file) == 0) {
            EXPECT_FALSE(game.Exists(copy)) << copy << ": a missing file is skipped";
            continue;
        }
        EXPECT_EQ(game.Read(copy), before[file]) << copy;
        EXPECT_FALSE(game.Exists(copy + ".new"));
    }
    EXPECT_NE(game.Read("Data/Galaxy.II"), game.Read("Backup/Galaxy.II")) << "saved after the copy";
    EXPECT_FALSE(game.Exists("SYSOP.LOG"));
}

TEST_F(Backups, AFailedCopyIsLoggedAndKeepsThePreviousBackup)
{
    std::filesystem::create_directory("Backup");
    // These older backups have to survive both failures below.
    game.Write("Backup/Empire.II", "yesterday's empires");
    game.Write("Backup/Message.II", "yesterday's messages");
    game.Write("Data/Message.II", std::string(5000, 'm'));

    // The copy cannot even be started.
    std::filesystem::create_directory("Backup/Empire.II.new");
    // A directory already has the name of the .new file, so that file cannot be opened for
    // writing.
    EXPECT_FALSE(BackupFile("Data/Empire.II", "Backup/Empire.II"));
    // The third block cannot be read.
    int reads = 0;
    // The hook returns an error number, or 0 to let a read go ahead. The file has five blocks, so
    // the failure comes with part of the copy already written.
    SetReadFaultHook([&reads](std::size_t) { return ++reads == 3 ? EIO : 0; });
    EXPECT_FALSE(BackupFile("Data/Message.II", "Backup/Message.II"));
    // The hook refers to the local counter and must not outlive it. The last copy below also needs
    // its reads to succeed.
    SetReadFaultHook(nullptr);

    EXPECT_EQ(game.Read("Backup/Empire.II"), "yesterday's empires");
    EXPECT_EQ(game.Read("Backup/Message.II"), "yesterday's messages");
    // The half-written copy is removed and never takes the place of the old backup.
    EXPECT_FALSE(game.Exists("Backup/Message.II.new"));
    // The wording tells a copy that never started from one that broke off midway.
    EXPECT_EQ(game.Read("SYSOP.LOG"),
              "Could not generate backup file for Data/Empire.II.\r\n"
              "Error while backing up Data/Message.II.\r\n");

    // A source that is not there is no error.
    EXPECT_FALSE(BackupFile("Data/Trading.II", "Backup/Trading.II"));
    // BackupFile returns false here as well, so its result alone does not tell a missing source
    // from a failed copy.
    EXPECT_FALSE(game.Exists("Backup/Trading.II"));
    // With the fault gone, the same call replaces the old backup.
    EXPECT_TRUE(BackupFile("Data/Message.II", "Backup/Message.II"));
    EXPECT_EQ(game.Read("Backup/Message.II"), std::string(5000, 'm'));
}

std::string DayFile(int day) { return "NEWS/NEWS" + std::to_string(day) + ".MSG"; }

class NewsRotation : public test::MaintenanceGame {
protected:
    // Each file names the day it was written for, so its text still tells where it came from after
    // a move.
    void WriteDays(std::initializer_list<int> days)
    {
        std::filesystem::create_directory("NEWS");
        for (int day : days)
            game.Write(DayFile(day), "day " + std::to_string(day) + "\r\n");
    }
    // What each day file holds now ("-" when missing), days 0 to 9.
    std::string Days() const
    {
        std::string out;
        // Character 4 of "day 7" is the digit, so position in the result is the file's day and the
        // character its original day. This works for one-digit days only.
        for (int day = 0; day <= 9; ++day)
            out += game.Exists(DayFile(day)) ? game.Read(DayFile(day)).substr(4, 1) : "-";
        return out;
    }
};

TEST_F(NewsRotation, EveryDayMovesOnAndTheOldestIsDropped)
{
    WriteDays({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    RotateDailyNews();
    // File 0 is free for the new day, file 1 holds the old day 0 and so on up to file 9 with day
    // 8; the old day 9 is lost.
    EXPECT_EQ(Days(), "-012345678");
    RotateDailyNews();
    EXPECT_EQ(Days(), "--01234567");
}

TEST_F(NewsRotation, MissingDaysLeaveGaps)
{
    WriteDays({0, 5, 9});
    RotateDailyNews();
    // Day 0 moves to 1 and day 5 to 6, while day 9 is dropped. Gaps move along and are not closed
    // up.
    EXPECT_EQ(Days(), "-0----5---");
}

TEST_F(NewsRotation, ADayThatCannotMoveIsNotOverwritten)
{
    // Day 9 cannot be removed, so day 8 cannot move on, and neither can
    // any day before it.
    WriteDays({0, 7, 8});
    // A directory with something in it cannot be removed like a file, which blocks the last place.
    std::filesystem::create_directories(DayFile(9) + "/stuck");
    RotateDailyNews();
    EXPECT_EQ(game.Read(DayFile(8)), "day 8\r\n");
    EXPECT_EQ(game.Read(DayFile(7)), "day 7\r\n");
    EXPECT_EQ(game.Read(DayFile(1)), "day 0\r\n") << "a day with room to move still moves";
}

} // namespace
} // namespace qel
