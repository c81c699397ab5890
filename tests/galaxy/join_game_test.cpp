/*
 * Plays scripted callers through JoinGame and checks the dialogue they see and the empire and
 * player records left behind. The fixture saves and opens a galaxy, so a test can change Galaxy()
 * and Empires() in memory before the call. Keys are queued with Type beforehand, because JoinGame
 * runs to its end before the test goes on. The questions depend on the setup: a caller without a
 * ruler makes one first, and the slot question needs more than one free slot.
 */
#include "galaxy/join_game.h"

#include <gtest/gtest.h>

#include "storage/galaxy/player.h"
#include "sysop/temp_game.h"
#include "terminal/test_caller.h"

namespace qel {
namespace {

class JoinGameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        System().SetSysopName("Sam");
        System().SetBbsName("StarBase");
        std::filesystem::create_directory("Data");
        Galaxy().SetName("Andromeda");
        Galaxy().protectionTurns = 12;
        Galaxy().turnsPerInterval = 7;
        ASSERT_TRUE(SaveGalaxy());
        ASSERT_EQ(OpenGalaxy(), 1);
    }
    void Found(int slot, const char* name)
    {
        Empires()[static_cast<std::size_t>(slot)].Reset(slot);
        Empires()[static_cast<std::size_t>(slot)].SetName(name);
    }
    // Passing -1 matches no slot, so the whole table is filled. Names follow the slot: 0 is
    // "Empire A", 1 is "Empire B".
    void FillAllBut(int freeSlot)
    {
        for (int slot = 0; slot < kEmpireSlots; ++slot)
            if (slot != freeSlot)
                Found(slot, ("Empire " + std::string(1, static_cast<char>('A' + slot))).c_str());
    }
    test::ScriptedCaller caller;
    test::TempGame game;
};

TEST_F(JoinGameTest, ANewCallerCreatesARulerAndFoundsAnEmpire)
{
    Found(0, "Old Guard");
    // Left behind by an earlier empire of slot B.
    Empires()[0].treaties[1] = 0x0305;
    Empires()[0].messageCopies[1] = 3;
    std::filesystem::create_directory("Text");
    game.Write("Text/Topics.HLP", "#key reset-new-player\nA ruler leads your empire.\\n\n#end\n");
    // In order: join, the ruler's name, an "x" that the gender question ignores, male, Enter for
    // yes, no instructions, Enter for the first free slot, the empire's name, Enter for yes. Slot
    // 0 is taken, so the first free slot is 1, shown as B.
    caller.Type("y" "Zorg\r" "x" "m" "\r" "n" "\r" "Dark Star\r" "\r");
    JoinGame("Joe Caller");
    EXPECT_EQ(caller.KeysLeft(), 0u);
    EXPECT_EQ(caller.Screen(),
              "Are you sure you would like to join this game?  [y/N]  Yes\n"
              "A ruler leads your empire.\n"
              "Enter the name of your ruler:\n"
              "> Zorg\n"
              "Are you [F]emale or [M]ale?  Male\n"
              "You will be:  Emperor Zorg\n"
              "Is this correct?  [Y/n]  Yes\n"
              "Welcome, Emperor Zorg!\n"
              "\n"
              "Do you wish to view the instructions?  [Y/n]  No\n"
              "There are 24 open slots for new players:\n"
              "    B C D E F G H I J K L M N O P Q R S T U V W X Y\n"
              "\n"
              "Which one would you like?  [ENTER to pick the first slot]  [first slot]\n"
              "Choose a name for your new empire:\n"
              "> Dark Star\n"
              "Name your empire Dark Star?  [Y/n]  Yes\n"
              "You are:  Emperor Zorg, and you now rule Dark Star.\n");
    // The ruler's name in yellow (14), both times.
    const std::string sent = caller.Sent();
    EXPECT_NE(sent.find("Welcome, Emperor \x1b[1;33mZorg"), std::string::npos);
    EXPECT_NE(sent.find("You are:  Emperor \x1b[1;33mZorg"), std::string::npos);
    const Empire& empire = Empires()[1];
    EXPECT_EQ(empire.Name(), "Dark Star");
    EXPECT_EQ(empire.empireNumber, 1);
    EXPECT_EQ(empire.playerNumber, 0);
    // The year starts at minus the 12 protection turns set in SetUp, and turnsPerPeriod takes the
    // 7 of turnsPerInterval.
    EXPECT_EQ(empire.year, -12);
    EXPECT_EQ(empire.turnsPerPeriod, 7);
    EXPECT_EQ(empire.TotalPlanets(), 27);
    EXPECT_GT(empire.population, 0);  // reset again after the removal
    // What slot A kept about the earlier empire B must be gone, or the new empire would inherit
    // that treaty and message count.
    EXPECT_EQ(Empires()[0].treaties[1], 0u);
    EXPECT_EQ(Empires()[0].messageCopies[1], 0);
    // The caller joined as "Joe Caller", so a match in capitals shows that the lookup ignores
    // case.
    const int number = FindPlayerByUserName("JOE CALLER");
    ASSERT_EQ(number, 0);
    Player player(number);
    player.SetNumber(-1);
    EXPECT_EQ(player.RulerName(), "Zorg");
    EXPECT_EQ(player.GetGender(), Gender::Male);
}

TEST_F(JoinGameTest, NamesAreRefusedUntilOneIsAcceptedOrTheRulerGivesUp)
{
    {
        Player existing(0);
        existing.ResetPlayer(0);
        existing.SetUserName("Joe Caller");
        existing.SetRulerName("Zorg");
    }
    FillAllBut(6);
    Found(1, "Dark Star");
    // The ruler is known and only slot 6 is free, so the empire's name is asked right after "y".
    // "Z-9" is too short although "Red", also three characters, passes: the raw length does not
    // decide. The last Enter gives an empty name, which ends the attempt.
    caller.Type("y" "Z-9\r" "***ab\r" "dark star\r" "Dark  Star\r" "Darkstar\r" "Red\r" "n" "\r");
    JoinGame("Joe Caller");
    EXPECT_EQ(caller.KeysLeft(), 0u);
    const std::string text = caller.Screen();
    const char* expected[] = {
        "> Z-9\nPlease use a longer name.\n",
        "> ***ab\nPlease use a name rather than symbols.\n",
        "> dark star\nThat name is already being used by empire B\n",
        "> Dark  Star\nEmpire B is named 'Dark Star'.  Please choose another name.\n",
        "> Darkstar\nThat name is similar to 'Dark Star'.  To avoid confusion, please choose a\ndifferent name.\n",  // wrapped at 79
        "> Red\nName your empire Red?  [Y/n]  No\n",
        ">\nAn empire was not created.\n",
    };
    // Each search starts where the last match began, so the messages must come in this order.
    // After a miss the position stays put and the later messages are still checked.
    std::size_t at = 0;
    for (const char* part : expected) {
        const std::size_t found = text.find(part, at);
        EXPECT_NE(found, std::string::npos) << part << "\n---\n" << text;
        if (found != std::string::npos)
            at = found;
    }
    // A known ruler is not welcomed again, and a single free slot is not asked about.
    EXPECT_EQ(text.find("Welcome"), std::string::npos);
    EXPECT_EQ(text.find("open slots"), std::string::npos);
    EXPECT_FALSE(Empires()[6].InUse());
}

TEST_F(JoinGameTest, NobodyJoinsAfterTheLastJoiningDayOrAFullGame)
{
    // A last joining day of today already shuts the caller out, before any question, so no keys
    // are queued.
    Galaxy().lastJoinDay = Today();
    JoinGame("Joe Caller");
    EXPECT_EQ(caller.TakeSentText(), "No new players can join this game.\n\n");
    Galaxy().lastJoinDay = kLatestDay;
    FillAllBut(-1);
    caller.Type("y" "Zorg\r" "f" "\r" "n");
    JoinGame("Joe Caller");
    const std::string text = caller.Screen();
    EXPECT_NE(text.find("You will be:  Emperess Zorg\n"), std::string::npos);
    EXPECT_NE(text.find("Sorry - this game is full.\n"), std::string::npos);
    // The ruler made on the way stays for a later visit.
    EXPECT_EQ(FindPlayerByUserName("Joe Caller"), 0);
}

TEST_F(JoinGameTest, AnswersStopAt31CharactersForTheRulerAnd63ForTheEmpire)
{
    FillAllBut(3);
    const std::string ruler(32, 'R');
    const std::string empire = "Q" + std::string(63, 'e');
    // One character too many is typed for each name: 32 for the ruler and 64 for the empire. Slot
    // 3 is the only free one, so the script has no key for choosing a slot.
    caller.Type("y" + ruler + "\r" "m" "\r" "n" + empire + "\r" "\r");
    JoinGame("Joe Caller");
    std::string text = caller.SentText();
    std::erase(text, '\n');  // the long question wraps
    // The key past the last character the line takes is not read into it.
    EXPECT_NE(text.find("You will be:  Emperor " + ruler.substr(0, 31) + "Is this"), std::string::npos)
        << text;
    EXPECT_NE(text.find("Name your empire " + empire.substr(0, 63) + "?"), std::string::npos) << text;
    // The question shows up to 63 typed characters, but the empire record keeps just the first 31.
    EXPECT_EQ(Empires()[3].Name(), empire.substr(0, 31));
}

TEST_F(JoinGameTest, ACallerWhoGivesNoRulerNameLeavesNoRecord)
{
    caller.Type("y" "\r");
    JoinGame("Joe Caller");
    EXPECT_NE(caller.SentText().find("Ruler not created.\n"), std::string::npos);
    EXPECT_EQ(FindPlayerByUserName("Joe Caller"), -1);
    // Drops the first visit's output, so the exact comparison below sees the second visit alone.
    caller.TakeSent();
    caller.Type("\r");  // Enter means no to "Are you sure"
    JoinGame("Joe Caller");
    EXPECT_EQ(caller.Screen(), "Are you sure you would like to join this game?  [y/N]  No\n");
}

} // namespace
} // namespace qel
