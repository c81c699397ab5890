// Two rulers over the serial line: one launches every kind of attack in the
// menu, one turn each, against the other, who finds the battle reports on
// the next visit; the news tells the galaxy, and hours of maintenance let
// the pirate teams grow.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "empire/empire_table.h"
#include "galaxy/galaxy.h"
#include "game_files.h"
#include "military/pirate_team.h"
#include "play_steps.h"
#include "pty_caller.h"
#include "run_qel.h"
#include "sysop/temp_game.h"
#include "terminal/date_time.h"
#include "terminal/test_caller.h"

namespace qel::test {
namespace {

// The quiet answers, and no weapon bought from the arms traders.
const std::vector<Step> kYearAnswers = [] {
    // The menu digits in the test rely on weapons only being used up, and the final check expects
    // none left, so every offer of a new one is declined.
    std::vector<Step> answers = QuietYearAnswers();
    for (const char* offer : {"Buy a nuclear bomb for", "Buy a barrel of chemicals for", "Buy a psionic bomb for"})
        answers.push_back({offer, "n"});
    return answers;
}();

::testing::AssertionResult AnswerUntil(PtyCaller& caller, const Step& until)
{
    return AnswerUntil(caller, until, kYearAnswers);
}

// The screen's lines joined by blanks, for sentences that wrap.
std::string OneLine(std::string text)
{
    // Each line break becomes exactly one blank, so a sentence broken between two words reads as
    // if it had never wrapped.
    for (char& c : text)
        c = c == '\n' ? ' ' : c;
    return text;
}

// Every test gets a freshly reset game in its own directory. The visits run in the real program,
// while Edit opens the stored game inside the test process, which is why TearDown drops the galaxy
// held here.
class Attacks : public ::testing::Test {
protected:
    void SetUp() override
    {
        QelRun reset = RunQel(dir_.Path(), {"Reset", "-Reset.Defaults"});
        ASSERT_EQ(reset.exitCode, 0) << reset.output;
    }
    void TearDown() override { TempGame::ForgetGalaxy(); }

    // Puts a caller on a new line and starts the program. The line must be ready first, because
    // its device name goes into RESOURCE.DAT, and both files must be written before the start. The
    // fixed seed makes the random draws repeatable.
    void Connect(PtyCaller& caller, const std::string& user)
    {
        ASSERT_TRUE(caller.Ready());
        dir_.Write("DOORFILE.VX", user + "\r\n1\r\n1\r\n25\r\n38400\r\n1\r\n60\r\n");
        dir_.Write("RESOURCE.DAT", "Serial.Device \"" + caller.Device() + "\"\nRandom.Seed 4242\n");
        ASSERT_TRUE(caller.Start(dir_.Path(), {}));
    }

    // Plays a first visit that founds an empire and quits before any year is played. A step with
    // empty keys only waits for its text.
    void Join(const std::string& user, const char* ruler, const char* empire)
    {
        PtyCaller caller;
        Connect(caller, user);
        // The temporary string behind c_str() lives until the end of the full expression, so the
        // pointer stays valid while Play runs.
        ASSERT_TRUE(Play(caller, {{"PAUSED", " "},
                                  {"Which one?", "2"},
                                  {"Which one?", "4"},
                                  {"join this game?", "y"},
                                  {"Enter the name of your ruler:", std::string(ruler).append("\r").c_str()},
                                  {"ale?", "m"},
                                  {"Is this correct?", "y"},
                                  {"view the instructions?", "n"},
                                  {"Which one would you like?", "\r"},
                                  {"Choose a name for your new empire:", ""}}));
        caller.Type(std::string(empire) + "\r");
        ASSERT_TRUE(Play(caller, {{"Name your empire", "y"},
                                  {"and you now rule", ""},
                                  {"Which one?", "q"},
                                  {"Which one?", "q"}}));
        EXPECT_EQ(caller.Wait(), 0) << caller.Seen();
    }

    // Ignores the record and table it is handed, as the changes go through Galaxy(), Empires() and
    // Pirate(). It also serves to read the stored state. The test calls it only when no run of the
    // program is under way.
    template <typename Change>
    void Edit(Change change)
    {
        ASSERT_TRUE(EditGame(dir_.Path(), [&](GalaxyRecord&, EmpireTable&) { change(); }));
    }

    // Declared before dir_, so it is built first and destroyed last.
    TempGame dirRestorer_;  // resources and records back as they were
    TempGameDir dir_;
};

Empire& Slot(int slot) { return Empires()[static_cast<std::size_t>(slot)]; }

// Both empires out of protection; the attacker with an army, money, the
// three weapons and turns enough for seven attacks.
void ArmBoth()
{
    Galaxy().turnsPerInterval = 10;
    Empire& a = Slot(0);
    a.year = 1;
    a.turnsPerPeriod = 10;
    a.soldiers = 20'000;
    a.generals = 500;
    a.money = 50'000'000;
    a.food = 50'000'000;
    // One flag for each weapon. Each is spent by a single attack, which shortens the menu for the
    // next turn.
    a.weaponFlags = kWeaponNuclear | kWeaponChemical | kWeaponPsionic;
    Empire& v = Slot(1);
    v.year = 1;
    v.soldiers = 3'000;
    v.covertAgents = 0;  // the chemicals cannot be sabotaged
    // Gives the victim planets to lose, which the report of a nuclear attack counts.
    v.Planets(kFood).count = 300;
}

struct AttackTurn {
    const char* item;         // the digit in the menu
    std::vector<Step> steps;  // after the digit
};

TEST_F(Attacks, EveryKindOfAttackReachesTheVictimAndTheNews)
{
    // The order of joining matters: Attackia takes slot 0 and Victimia slot 1, as ArmBoth assumes,
    // and the victim is therefore "B" in the attack prompts.
    Join("Ann Attacker", "Ann", "Attackia");
    Join("Vic Victim", "Vic", "Victimia");
    Edit(ArmBoth);

    // The digits close up as the weapons are spent.
    const std::vector<AttackTurn> turns = {
        {"1", {{"Attack Empire:", "B"}, {"Take how many soldiers?", "\r"}, {"fighters?", "\r"}, {"cruisers?", "\r"}}},
        {"2", {{"Attack Empire:", "B"}, {"How many soldiers to send?", "500\r"}, {"Withdraw after loss", "\r"}}},
        {"3",
         {{"[Pirate Teams]", ""}, {"Which one?", "1"}, {"Credits:", "\r"}, {"Soldiers:", "100\r"},
          {"Fighters:", "\r"}, {"Cruisers:", "\r"}}},
        {"4", {{"[Spy Report on Pirate Teams]", ""}}},
        {"5", {{"Attack Empire:", "B"}, {"[y/N]", "y"}}},
        {"5", {{"Attack Empire:", "B"}, {"[y/N]", "y"}}},
        {"5", {{"Attack Empire:", "B"}, {"[y/N]", "y"}}},
    };
    // Kept beyond the visit because the raided team's name is only read from the stored game
    // afterwards.
    std::string seenByAttacker;
    {
        PtyCaller caller;
        Connect(caller, "Ann Attacker");
        ASSERT_TRUE(Play(caller, {{"PAUSED", " "},
                                  {"Which one?", "2"},
                                  {"Which one?", "4"},
                                  {"What would you like to do?", "\r"},
                                  {"buy a lottery ticket for", "n"},
                                  {"buy Super Daily Lottery Tickets?", "n"}}));
        // The digit 5 is typed in three turns and means something else each time: nuclear first,
        // then chemical once the nuclear item is gone, then psionic.
        for (std::size_t t = 0; t < turns.size(); ++t) {
            ASSERT_TRUE(AnswerUntil(caller, {"or [N]one? ", "a"})) << "turn " << t;
            ASSERT_TRUE(Play(caller, {{"[Attack Options]", ""}, {"Which one?", turns[t].item}})) << "turn " << t;
            for (const Step& step : turns[t].steps)
                ASSERT_TRUE(Play(caller, {step})) << "turn " << t;
            // The choice comes again, without the attack.
            ASSERT_TRUE(AnswerUntil(caller, {"essage, or [N]one? ", "n"})) << "turn " << t;
            // Enter goes on to the next year; after the seventh turn, "n" ends play and leads back
            // to the galaxy menu.
            ASSERT_TRUE(AnswerUntil(caller, {"Continue?", t + 1 < turns.size() ? "\r" : "n"})) << "turn " << t;
        }
        ASSERT_TRUE(AnswerUntil(caller, {"[Galaxy Menu]", ""}));
        ASSERT_TRUE(Play(caller, {{"Which one?", "q"}, {"Which one?", "q"}}));
        EXPECT_EQ(caller.Wait(), 0) << caller.Seen();
        const std::string seen = PlainText(caller.Seen());
        // The three menu excerpts show the weapon items moving up: Psionic Attack goes from 7 to 6
        // to 5.
        for (const char* item : {"[5] Nuclear Offensive\n[6] Chemical Warfare\n[7] Psionic Attack",
                                 "[4] Spy on Pirates\n[5] Chemical Warfare\n[6] Psionic Attack",
                                 "[4] Spy on Pirates\n[5] Psionic Attack\n", "You kill ",
                                 "You brought Victimia down to UNDER COUP."})
            EXPECT_NE(seen.find(item), std::string::npos) << item << "\n" << seen;
        seenByAttacker = OneLine(ScreenText(caller.Seen()));
    }
    // Five attacks on an empire counted; the raid and the spy report not.
    std::string raided;
    Edit([&] {
        // Items 1 and 2 count once each and the three weapons once each, which makes 5.
        EXPECT_EQ(Slot(0).attacksToday, 5);
        EXPECT_EQ(Slot(0).weaponFlags, 0);
        // Team 1 is the one picked in the raid. Its name is copied into a string so that it can be
        // used after the edit.
        raided = std::string(Pirate(1).Name());
    });
    // The raid may be won or lost, and either sentence must name the team that was chosen.
    EXPECT_TRUE(seenByAttacker.find("the " + raided + ".  You captured") != std::string::npos
                || seenByAttacker.find("unable to defeat the " + raided + ".") != std::string::npos)
        << raided << "\n" << seenByAttacker;

    const std::string news = PlainNews(dir_.Read("NEWS/NEWS0.MSG"));
    for (const char* line : {"Victimia was hit by a psionic bomb from Attackia.",
                             "Attackia used chemical weapons to kill innocent civilians in"})
        EXPECT_NE(news.find(line), std::string::npos) << line << "\n" << news;
    // The bomb may hit the attacker instead. Both outcomes are accepted, and the result decides
    // whether the victim's reports must mention planets lost to it.
    const bool nuked = news.find("Victimia was hit by a nuclear bomb traced to Attackia.") != std::string::npos;
    EXPECT_TRUE(nuked || news.find("Attackia was hit by his own nuclear bomb!") != std::string::npos) << news;

    {
        PtyCaller victim;
        Connect(victim, "Vic Victim");
        ASSERT_TRUE(Play(victim, {{"PAUSED", " "}, {"Which one?", "2"}, {"Which one?", "4"}}));
        // The psionic attack was the last one made, so waiting for its report means the earlier
        // reports are already on the screen when it is copied.
        ASSERT_TRUE(AnswerUntil(victim, {"A psionic weapon from Attackia devastated your population.", ""}));
        const std::string seen = PlainText(victim.Seen());
        // Numbered from 1, the invasion's sentence first, before the turn.
        EXPECT_NE(seen.find("[1]\xC4\xC4\nAttackia "), std::string::npos) << seen;
        EXPECT_NE(seen.find("million civilians were killed by chemical attacks by Attackia."), std::string::npos)
            << seen;
        if (nuked) {
            EXPECT_NE(seen.find("planets in a Nuclear Attack from Attackia!"), std::string::npos) << seen;
        }
        // The line is dropped in the middle of the visit, so the program does not end with the 0
        // of an orderly exit.
        victim.HangUp();
        const int code = victim.Wait();
        EXPECT_TRUE(code == 1 || code == 2) << code;
    }

    // Three hours behind: one growth per team, however many hours.
    std::array<std::int32_t, kPirateTeams> credits{};
    Edit([&] {
        const DateTime now = Now();
        // The extra minute puts the last run safely more than three full hours back.
        Galaxy().lastHourlyMaintenance = now - 3 * 3'600 - 60;
        for (int k = 1; k <= kPirateTeams; ++k) {
            ASSERT_TRUE(Pirate(k).IsActive()) << k;
            Pirate(k).lastUpdate = now - 3 * 3'600;
            // Teams are numbered from 1 and the array from 0, hence k - 1 here and in the check
            // after maintenance.
            credits[static_cast<std::size_t>(k - 1)] = Pirate(k).credits;
        }
    });
    const QelRun maintenance = RunQel(dir_.Path(), {"Maintenance"});
    ASSERT_EQ(maintenance.exitCode, 0) << maintenance.output;
    EXPECT_NE(maintenance.output.find("Running hourly maintenance..."), std::string::npos) << maintenance.output;
    Edit([&] {
        for (int k = 1; k <= kPirateTeams; ++k) {
            // The expected growth for one update: 10,000 times the team's number, plus a fixed
            // amount per planet of five kinds. Team 2 with 3 petroleum and 2 ore planets would
            // earn 20,000 + 690 + 420 = 21,110. Adding it once for each of the three hours would
            // fail the check. The planet counts are those stored after the run.
            const std::int32_t income = k * 10'000 + Pirate(k).planets[kPetroleum] * 230
                + Pirate(k).planets[kEducation] * 50 + Pirate(k).planets[kTourism] * 260
                + Pirate(k).planets[kOre] * 210 + Pirate(k).planets[kUrban] * 70;
            EXPECT_EQ(Pirate(k).credits, credits[static_cast<std::size_t>(k - 1)] + income) << k;
            EXPECT_GE(Pirate(k).soldiers, 1) << k;
        }
    });
}

} // namespace
} // namespace qel::test
