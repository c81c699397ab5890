// Callers without an empire on the real binary: a visitor who never
// joined, a ruler whose empire maintenance removed, and a ruler whose empire
// is dead but not yet removed press every key of the galaxy menu, alone and
// in a shared game; and a ruler whose empire another node removes while the
// ruler sits at the galaxy menu, its slot taken by a newcomer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "caller_script.h"
#include "empire/empire_table.h"
#include "game_files.h"
#include "run_qel.h"
#include "shared_caller.h"
#include "sysop/temp_game.h"
#include "terminal/test_caller.h"

namespace qel::test {
namespace {

enum class Who { Visitor, Removed, Dead };

// What the caller sees after a key of the galaxy menu; empty: the key is
// not offered and does nothing.
struct KeyCase {
    char key;
    const char* visitor;
    const char* removed;
    const char* dead;

    const char* For(Who who) const
    {
        return who == Who::Visitor ? visitor : who == Who::Removed ? removed : dead;
    }
};

// In this order: the public message sent with 7 is read with 6.
const KeyCase kKeys[] = {
    {'1', "There are 5 turns per day.", "There are 5 turns per day.", "There are 5 turns per day."},
    {'2', "", "", "New news since"},
    {'3', "See news from how many days ago?", "See news from how many days ago?", "See news from how many days ago?"},
    {'4', "join this game?", "join this game?", "Your empire has collapsed because you have no planets left."},
    {'5', "", "", "Testoria"},
    {'7', "(Public Message)", "(Public Message)", "(Public Message)"},
    {'6', "From:    Visitor: Guest Caller", "From:    Visitor: Test Caller", "From:    Testoria"},
    {'8', "List of Players/Scores:", "List of Players/Scores:", "List of Players/Scores:"},
    {'9', "", "", ""},
};

// The main menu's keys, after the visit to the galaxy.
const KeyCase kMainKeys[] = {
    {'1', "System Information", "System Information", "System Information"},
    {'3', "", "You are Emperor Captain Tester.", "You are Emperor Captain Tester."},
    {'4', "Available Bulletins", "Available Bulletins", "Available Bulletins"},
    {'8', "Empires Sorted by Score", "There are no empires in this galaxy.", "Empires Sorted by Score"},
    {'P', "", "[Player Preferences]", "[Player Preferences]"},
    {'H', "[Extra Help]", "[Extra Help]", "[Extra Help]"},
};

// Whatever an item asks on the way back to the menu.
const std::vector<Step> kItemAnswers = {
    {"PAUSED", " "},
    {"See news from how many days ago?", "q"},
    {"join this game?", "n"},
    {"Choose Empires", "*"},
    {"to save!", "Hello from a caller without an empire\r/s"},
    {"Anonymous?", "n"},
    {"How many days would you like to leave this public message up?", "\r"},
    {"elete?  ", "k"},
    {"(0=Relist; Enter=Quit)", "\r"},
};

// At a menu's prompt: presses each key, answers what its item asks and
// is back at the prompt, having seen what the item says. A key that is not
// offered does nothing: the "?" after it redraws the menu straight away.
struct KeyPress {
    char key;
    std::string expected;  // empty: the key is not offered
};

template <std::size_t N>
std::vector<KeyPress> PressesOf(const KeyCase (&keys)[N], Who who)
{
    std::vector<KeyPress> presses;
    for (const KeyCase& c : keys)
        presses.push_back({c.key, c.For(who)});
    return presses;
}

void PressEveryKey(PtyCaller& caller, const std::string& heading, const std::vector<KeyPress>& keys,
                   const std::vector<Step>& more = {})
{
    // Back at the menu its heading comes first; a menu inside an item is
    // left with "q".
    std::vector<Step> answers = kItemAnswers;
    answers.insert(answers.end(), more.begin(), more.end());
    answers.push_back({"Which one?", "q"});
    for (const KeyPress& c : keys) {
        SCOPED_TRACE(std::string("key ") + c.key);
        const std::string& expected = c.expected;
        const std::size_t from = caller.NextFrom();
        if (expected.empty()) {
            caller.Type(std::string(1, c.key) + "?");
            ASSERT_TRUE(caller.Next("Display Menu")) << caller.Seen();
            // Nothing came between the prompt and the redrawn menu.
            const std::string between = PlainText(caller.Seen()).substr(from, caller.NextFrom() - from);
            EXPECT_EQ(between.find('\n'), std::string::npos) << between;
            ASSERT_TRUE(caller.Next("Which one?")) << caller.Seen();
            continue;
        }
        caller.Type(std::string(1, c.key));
        ASSERT_TRUE(AnswerUntil(caller, {heading, ""}, answers));
        ASSERT_TRUE(caller.Next("Which one?")) << caller.Seen();
        const std::string seen = PlainText(caller.Seen()).substr(from);
        EXPECT_NE(seen.find(expected), std::string::npos) << seen;
        EXPECT_EQ(seen.find("You do not have an empire."), std::string::npos) << seen;
    }
}

class NoEmpire : public ::testing::TestWithParam<std::tuple<Who, bool>> {
protected:
    void TearDown() override { TempGame::ForgetGalaxy(); }

    // Test Caller ruled Testoria; the case decides what is left of it and
    // who calls.
    void PrepareCase(Who who)
    {
        int slot = -1;
        ASSERT_TRUE(PrepareJoinedGame(dir_.Path(), slot));
        if (who == Who::Visitor)
            dir_.Write("DOORFILE.VX", "Guest Caller\r\n1\r\n1\r\n25\r\n38400\r\n1\r\n60\r\n");
        ASSERT_TRUE(EditGame(dir_.Path(), [slot](GalaxyRecord&, EmpireTable& empires) {
            Empire& testoria = empires[static_cast<std::size_t>(slot)];
            for (PlanetEntry& entry : testoria.planets)
                entry.count = 0;
            testoria.population = -1;
        }));
        // The next visit's maintenance removes the dead empire.
        if (who == Who::Removed) {
            ASSERT_TRUE(AgeGame(dir_.Path(), 1));
        }
    }

    TempGame restorer_;
    TempGameDir dir_;
};

// Every key reaches the galaxy menu's next prompt with what the item says;
// a key that is not offered does nothing (the "?" after it redraws the menu
// straight away). The visit ends normally.
TEST_P(NoEmpire, EveryMenuKeyReachesTheNextPrompt)
{
    const auto [who, shared] = GetParam();
    PrepareCase(who);
    PtyCaller caller;
    ASSERT_TRUE(Connect(caller, dir_.Path(), shared ? "Nodes.Shared #t\n" : ""));
    ASSERT_TRUE(Play(caller, {{"PAUSED", " "}, {"Which one?", "2"}, {"[Galaxy Menu]", ""}, {"Which one?", ""}}));
    if (who == Who::Removed) {
        ASSERT_NE(PlainText(caller.Seen()).find("Join this Game"), std::string::npos) << caller.Seen();
    }
    ASSERT_NO_FATAL_FAILURE(PressEveryKey(caller, "[Galaxy Menu]", PressesOf(kKeys, who)));
    ASSERT_TRUE(Play(caller, {{"", "q"}, {"[System]", ""}, {"Which one?", ""}}));
    ASSERT_NO_FATAL_FAILURE(PressEveryKey(caller, "[System]", PressesOf(kMainKeys, who)));
    ASSERT_TRUE(Play(caller, {{"", "q"}}));
    EXPECT_EQ(caller.Wait(), 0) << caller.Seen();
    ASSERT_TRUE(GameSurvived(dir_.Path()));
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<Who, bool>>& info)
{
    const char* const names[] = {"Visitor", "Removed", "Dead"};
    return std::string(names[static_cast<int>(std::get<0>(info.param))]) +
           (std::get<1>(info.param) ? "Shared" : "Alone");
}

INSTANTIATE_TEST_SUITE_P(Callers, NoEmpire,
                         ::testing::Combine(::testing::Values(Who::Visitor, Who::Removed, Who::Dead),
                                            ::testing::Bool()),
                         CaseName);

// The sysop, who never has an empire, goes through every item of the
// sysop menu after a visitor and a ruler without an empire have left
// messages: each reaches the next prompt, the visitor's message is shown
// as a non-player's, and nothing is set up or renamed on empty answers.
TEST(NoEmpireSysop, EverySysopMenuKeyReachesTheNextPrompt)
{
    TempGame restorer;
    TempGameDir dir;
    int slot = -1;
    ASSERT_TRUE(PrepareJoinedGame(dir.Path(), slot));
    dir.Write("DOORFILE.VX", "Guest Caller\r\n1\r\n1\r\n25\r\n38400\r\n1\r\n60\r\n");
    {
        PtyCaller visitor;
        ASSERT_TRUE(Connect(visitor, dir.Path()));
        ASSERT_TRUE(Play(visitor, {{"PAUSED", " "}, {"Which one?", "2"}, {"[Galaxy Menu]", ""}, {"Which one?", "7"}}));
        ASSERT_TRUE(AnswerUntil(visitor, {"[Galaxy Menu]", ""}, kItemAnswers));
        ASSERT_TRUE(Play(visitor, {{"Which one?", "q"}, {"[System]", ""}, {"Which one?", "q"}}));
        ASSERT_EQ(visitor.Wait(), 0) << visitor.Seen();
    }
    const std::vector<KeyPress> keys = {
        {'1', "System Information"},
        {'6', "From:    Visitor: Guest Caller"},
        {'7', "(Public Message)"},
        {'E', "Testoria"},
        {'P', "Player Editor"},
        {'T', "[Pirate Teams]"},
        {'2', "The galaxy was not created."},
        {'3', "Tournament setup"},
        {'4', "The name was not changed."},
    };
    PtyCaller sysop(PtyCaller::Wiring::StandardIo);
    ASSERT_TRUE(sysop.Start(dir.Path(), {"Sysop"}));
    ASSERT_TRUE(sysop.Next("Which one?")) << sysop.Seen();
    ASSERT_NO_FATAL_FAILURE(PressEveryKey(sysop, "[Sysop]", keys,
                                          {{"eep?  ", "k"},
                                           {"Testoria", "\x1b"},
                                           {"uit? ", "q"},
                                           {"Enter the name of your galaxy:", "\r"},
                                           {"Change names", "\r\r"}}));
    sysop.Type("\x1b");
    EXPECT_EQ(sysop.Wait(), 0) << sysop.Seen();
    const std::string seen = PlainText(sysop.Seen());
    EXPECT_EQ(seen.find("Real sender:"), std::string::npos) << "a visitor's message has no sender to name";
    EXPECT_NE(seen.find("(non-player)"), std::string::npos);
    ASSERT_TRUE(GameSurvived(dir.Path()));
    TempGame::ForgetGalaxy();
}

// The first key Amber presses once her empire has gone (and one more on
// the menu drawn after it), what she sees and what she must not.
struct FirstKey {
    const char* key;
    const char* then;
    const char* said;
    const char* notSaid;
};

void PrintTo(const FirstKey& first, std::ostream* out) { *out << "key " << first.key; }

class NoEmpireShared : public ::testing::TestWithParam<FirstKey> {
protected:
    void TearDown() override { TempGame::ForgetGalaxy(); }
    TempGame restorer_;
    TempGameDir dir_;
};

// In a shared game Amber's empire is dead while she sits at the galaxy
// menu; maintenance on another node removes it and a newcomer, Cobalt,
// takes its slot. Amber's next key finds that she has no empire: a ruler's
// item is refused, her messages are a visitor's, the menu then offers her
// the join, and Cobalt's empire is left as it was.
TEST_P(NoEmpireShared, AnEmpireRemovedWhileItsRulerSitsAtTheGalaxyMenu)
{
    const FirstKey& first = GetParam();
    ASSERT_TRUE(PrepareSharedGame(dir_.Path()));
    std::vector<SharedCaller> joined;
    ASSERT_TRUE(JoinAll(dir_.Path(), joined, {"Amber", "Basalt"}));
    joined[1].line->Type("7");
    ASSERT_TRUE(Play(*joined[1].line, {{"Choose Empires", "*"},
                                      {"to save!", "Hello galaxy\r/s"},
                                      {"Anonymous?", "n"},
                                      {"leave this public message up?", "\r"}}));
    ASSERT_TRUE(ToMenuPrompt(joined[1]));
    for (SharedCaller& caller : joined)
        ASSERT_TRUE(LeaveShared(caller));
    ASSERT_TRUE(EditGame(dir_.Path(), [](GalaxyRecord&, EmpireTable& empires) {
        for (PlanetEntry& entry : empires[0].planets)
            entry.count = 0;
    }));
    SharedCaller amber = Named("Amber", 1);
    ASSERT_TRUE(StartShared(amber, dir_.Path()));
    ASSERT_TRUE(EnterGalaxy(amber));
    ASSERT_TRUE(amber.line->Next("Play QEL!"));
    ASSERT_TRUE(ToMenuPrompt(amber));

    // A day passes; maintenance from cron removes the dead empire, and
    // Cobalt joins in its slot.
    ASSERT_TRUE(AgeGame(dir_.Path(), 1));
    QelRun maintenance = RunQel(dir_.Path(), {"Maintenance"});
    ASSERT_EQ(maintenance.exitCode, 0) << maintenance.output;
    SharedCaller cobalt = Named("Cobalt", 2);
    ASSERT_TRUE(StartShared(cobalt, dir_.Path()));
    ASSERT_TRUE(EnterGalaxy(cobalt));
    ASSERT_TRUE(JoinShared(cobalt));
    const std::optional<StoredGame> taken = ReadStoredGame(dir_.Path());
    ASSERT_TRUE(taken);
    ASSERT_EQ(taken->empires[0].Name(), "Cobalt");

    const std::size_t from = amber.line->NextFrom();
    for (const char* key : {first.key, first.then}) {
        if (*key == '\0')
            continue;
        amber.line->Type(key);
        ASSERT_TRUE(AnswerUntilShared(*amber.line, {"[Galaxy Menu]", ""}, kItemAnswers));
        ASSERT_TRUE(ToMenuPrompt(amber));
    }
    std::string seen = PlainText(amber.line->Seen()).substr(from);
    EXPECT_NE(seen.find(first.said), std::string::npos) << seen;
    EXPECT_EQ(seen.find(first.notSaid), std::string::npos) << seen;
    EXPECT_NE(seen.find("Join this Game"), std::string::npos) << seen;
    // Cobalt appears only among those playing.
    for (std::size_t at; (at = seen.find("Also playing now: Cobalt (node 2).")) != std::string::npos;)
        seen.erase(at, 34);
    EXPECT_EQ(seen.find("Cobalt"), std::string::npos) << seen;

    ASSERT_TRUE(LeaveShared(amber));
    ASSERT_TRUE(LeaveShared(cobalt));
    ASSERT_TRUE(GameSurvived(dir_.Path()));
    const std::optional<StoredGame> after = ReadStoredGame(dir_.Path());
    ASSERT_TRUE(after);
    EXPECT_EQ(after->empires[0].Name(), "Cobalt");
    EXPECT_EQ(after->empires[0].newsSeenTime, taken->empires[0].newsSeenTime);
    EXPECT_EQ(after->Progress(0), taken->Progress(0));
}

std::string KeyName(const ::testing::TestParamInfo<FirstKey>& info)
{
    return std::string("Key") + info.param.key;
}

INSTANTIATE_TEST_SUITE_P(FirstKeys, NoEmpireShared,
                         ::testing::Values(FirstKey{"5", "", "You do not have an empire.", "Net Worth"},
                                           FirstKey{"2", "", "You do not have an empire.", "New news since"},
                                           FirstKey{"4", "", "You do not have an empire.", "Continue?"},
                                           FirstKey{"6", "", "From:    Basalt", "[R]eply"},
                                           FirstKey{"7", "6", "From:    Visitor: Amber Caller", "[R]eply"}),
                         KeyName);

} // namespace
} // namespace qel::test
