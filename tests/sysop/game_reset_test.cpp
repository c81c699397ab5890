/*
 * Drives first-time set-up, the reset of the game, the change of names and the tournament set-up
 * as a sysop at the keyboard would. The answers are queued on a scripted caller before the call,
 * which then reads them one by one, so a key string has to match the order of the questions
 * exactly. Results are checked in the dialogue sent, in the files of a temporary game and in the
 * records in memory. Checks of what was saved first forget the galaxy in memory and load it again,
 * since the records would otherwise still hold what the call left there.
 */
#include "sysop/game_reset.h"

#include <gtest/gtest.h>

#include "sysop/old_game_files.h"
#include "sysop/other_node.h"
#include "sysop/temp_game.h"
#include "terminal/key_input.h"
#include "terminal/test_caller.h"

namespace qel {
namespace {

// Enter at every rule of the game and at the pirate-name question.
const std::string kAllDefaults = std::string("\r") + "\r\r\r\r\r\r\r\r" + "\r";

// A news file without its "#date" lines.
std::string WithoutDateLines(const std::string& news)
{
    // Walks the text line by line and copies each line with its line end, so what is left can be
    // compared byte for byte.
    std::string out;
    std::size_t at = 0;
    while (at < news.size()) {
        std::size_t end = news.find('\n', at);
        // A last line without a line end runs to the end of the text; otherwise `end` steps past
        // the '\n', which also makes `at` move forward on each turn of the loop.
        end = end == std::string::npos ? news.size() : end + 1;
        // Only the start of a line counts. A line shorter than six characters simply compares
        // unequal, as `at` is always inside the text here.
        if (news.compare(at, 6, "#date ") != 0)
            out += news.substr(at, end - at);
        at = end;
    }
    return out;
}

// Holds the caller and the game for one test. A test sets the system up first, then types the keys
// for the call it is about.
class GameResetTest : public ::testing::Test {
protected:
    // Answers the two questions of the set-up, then drops that dialogue, so that a later look at
    // the screen starts with the test's own first question.
    void SetUpSystemNamed()
    {
        caller.Type("Sam Sysop\rStarBase BBS\r");
        SetUpSystem();
        caller.TakeSent();
    }
    // Forgets everything in memory and loads the galaxy from the files.
    void ReloadFromFiles()
    {
        // Opens left over from the test are closed before memory is forgotten, so that the open
        // below has to load the files. The galaxy stays open afterwards for the test to read; a
        // test that goes round again closes it itself.
        CloseAllGalaxyOpens();
        test::TempGame::ForgetGalaxy();
        ASSERT_EQ(OpenGalaxy(), 1);
    }
    test::ScriptedCaller caller;
    test::TempGame game;
};

TEST_F(GameResetTest, FirstTimeSetUpCreatesTheDirectoriesAndNamesTheSystem)
{
    caller.Type("Sam Sysop\rStarBase BBS\r");
    SetUpSystem();
    EXPECT_EQ(caller.Screen(), "\nSysop: Sam Sysop\nBBS:   StarBase BBS\n");
    EXPECT_TRUE(game.Exists("Data") && game.Exists("Backup") && game.Exists("NEWS"));
    EXPECT_EQ(System().SysopName(), "Sam Sysop");
    EXPECT_EQ(System().BbsName(), "StarBase BBS");
    // The bank's name is not asked for; set-up fills it in.
    EXPECT_EQ(System().BankName(), kBankName);
    EXPECT_TRUE(System().IsValid());
}

TEST_F(GameResetTest, EnterAtEveryQuestionGivesTheDefaultGame)
{
    SetUpSystemNamed();
    // The news of every day, today's (0) to the oldest (9), goes.
    for (const char* day : {"NEWS/NEWS0.MSG", "NEWS/NEWS3.MSG", "NEWS/NEWS9.MSG"})
        game.Write(day, "old news\r\n");
    game.Write("Data/Message.II", std::string(200, 'x'));
    for (PirateTeam& team : PirateTeams())
        team.soldiers = 77;  // the old game's, down to the ninth team
    // "Andromeda" and Enter give the name, the next Enter accepts it ([Y/n]), and "y" is needed
    // because "Are you sure" defaults to No. The yes/no questions take a single key without Enter.
    // Then kAllDefaults has 1 + 8 + 1 = 10 Enters: nine rules and the pirate names. A new question
    // in the reset needs another one there.
    caller.Type("Andromeda\r\ry" + kAllDefaults);
    ASSERT_EQ(ResetGame(), 1);
    // No key left over means that no expected question was skipped.
    EXPECT_EQ(caller.KeysLeft(), 0u);
    EXPECT_FALSE(IsGalaxyOpen());

    ReloadFromFiles();
    const GalaxyRecord& g = Galaxy();
    EXPECT_EQ(g.Name(), "Andromeda");
    EXPECT_EQ(g.inflation, 1);
    EXPECT_EQ(g.maintenanceInterval, 1);
    EXPECT_EQ(g.turnsPerInterval, 5);
    EXPECT_EQ(g.protectionTurns, 20);
    EXPECT_EQ(g.galacticTaxRate, 15);
    EXPECT_EQ(g.planetsOnMarket, 100);
    // Enter at the one question without a default stores -1, no limit. That differs from a typed
    // 0, which is stored as 0.
    EXPECT_EQ(g.planetsPerTurn, -1);
    EXPECT_EQ(g.planetRegenerationSeconds, 60);
    // The question counts in thousands: the default 70 is stored as 70 * 1000.
    EXPECT_EQ(g.foodOnMarket, 70'000);
    EXPECT_EQ(g.localOnlyFlags, 0);
    EXPECT_FALSE(g.IsTournament());
    for (const Empire& empire : Empires()) {
        EXPECT_FALSE(empire.InUse());
        EXPECT_EQ(empire.empireNumber, -1);
    }
    for (const PirateTeam& team : PirateTeams()) {
        // Enter says Yes to new pirate names, which leaves them blank. With "n" the old names
        // stay, while the rest of the team is still cleared.
        EXPECT_EQ(team.Name(), "");
        EXPECT_EQ(team.soldiers, 0);
    }

    EXPECT_FALSE(game.Exists("NEWS/NEWS3.MSG"));
    EXPECT_FALSE(game.Exists("NEWS/NEWS9.MSG"));
    // An exact comparison, so it also shows that the old news is gone from today's file. The
    // colour marks such as ^\07 take no column: 4 line characters, 19 of text and 52 blanks make
    // the 75, as wide as the rule of underscores.
    EXPECT_EQ(WithoutDateLines(game.Read("NEWS/NEWS0.MSG")),
              "^\\0E   The Galactic Times" + std::string(40, ' ') + "^\\07" + DateTimeText(Today())
                  + "\r\n"
                  "^\\09" + std::string(75, '_') + "\r\n"
                  "\r\n"
                  "^\\01\xC4^\\09\xC4^\\03\xC4^\\0B\xC4^\\07^\\07The game was reset."
                  + std::string(52, ' ') + "\r\n\r\n");  // 75 visible
    // The old game's streams are emptied, not removed: each must exist with size 0.
    for (const char* stream : kOldGameStreams) {
        const std::string file = std::string(stream) + ".II";
        ASSERT_TRUE(game.Exists(file)) << file;
        EXPECT_EQ(game.Size(file), 0u) << file;
    }
}

TEST_F(GameResetTest, TheQuestionsAreAskedInOrderWithTheirHelpAndRanges)
{
    SetUpSystemNamed();
    // A relative path, which relies on the temporary game's directory being the current one.
    std::filesystem::create_directory("Text");
    // Six topics are written and reset-food-market is left out. Its question then shows the "not
    // found" line in place of the help and is asked all the same.
    std::string topics;
    for (const char* key : {"inflation", "maintenance-interval", "galactic-coordinator-taxes",
                            "planet-market", "planet-limit", "planet-regeneration"})
        topics += std::string("#key reset-") + key + "\n(" + key + ")\\n\n#end\n";
    game.Write("Text/Topics.HLP", topics);
    caller.Type("Andromeda\r\ry" + kAllDefaults);
    ASSERT_EQ(ResetGame(), 1);
    EXPECT_EQ(caller.Screen(),
              "Enter the name of your galaxy:\n"
              "> Andromeda\n"
              "Name your galaxy Andromeda?  [Y/n]  Yes\n"
              "Are you sure you want to reset the game?  [y/N]  Yes\n"
              "(inflation)\n"
              "Do you want Inflation?  [Y/n]  Yes\n"
              "(maintenance-interval)\n"
              "How many days before maintenance runs?  [1, MAX=14] 1\n"
              "How many turns should be allowed per maintenance interval?  [5, MAX=12] 5\n"
              "How many turns of protection?  [20, MAX=30] 20\n"
              "(galactic-coordinator-taxes)\n"
              "What is the galactic tax rate [per 1000 credits]?  [15, MAX=100] 15\n"
              "(planet-market)\n"
              "How many planets are initially available?  [100, MAX=25000] 100\n"
              "(planet-limit)\n"
              "How many planets per turn can be bought?  [MAX=25000]\n"
              "(planet-regeneration)\n"
              "How many seconds?  [60, MAX=32000] 60\n"
              "Text for reset-food-market not found.\n"
              "How many thousands of megatons of food?  [70, MAX=1000] 70\n"
              "Would you like new pirate names?  [Y/n]  Yes\n");
}

// Typed answers out of range are asked again; in range they are stored.
TEST_F(GameResetTest, AnswersOutOfRangeAreAskedAgainAndStored)
{
    // The rules in the order they are asked, which is also the order of the values in both
    // initialisers below. Keep the three in step: most fields are plain ints, and swapped ones
    // would still compile.
    struct Rules {
        int inflation, days, turns, protection, tax, planets, limit, seconds, food;
        bool operator==(const Rules&) const = default;
    };
    struct Case {
        const char* name;
        std::string keys;
        Rules stored;
    };
    // One string literal per rule, a refused answer together with its retry. In the first case
    // "0\r3\r" is the days, "152\r" the turns, and "1000\r" the food, stored as 1000 * 1000 =
    // 1'000'000.
    const Case cases[] = {
        // No inflation; 0 days is refused, then 3; 15 cannot be typed past
        // its 1, which 2 then extends to 12 turns; the rest typed as well.
        {"above and below", "n" "0\r3\r" "152\r" "0\r" "100\r" "0\r" "0\r" "0\r5\r" "1000\r",
         {0, 3, 12, 0, 100, 0, 0, 5, 1'000'000}},
        // At each minimum the answer is taken, one below it asked again: 1
        // day, 1 turn, 0 turns of protection, a tax of 0, 0 planets, no limit
        // (Enter), 1 second, 0 food.
        {"the minimums", "y" "0\r1\r" "0\r1\r" "0\r" "0\r" "0\r" "\r" "0\r1\r" "0\r",
         {1, 1, 1, 0, 0, 0, -1, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUpSystemNamed();
        // The final "n" answers the pirate-name question, which is not among the rules of a case.
        caller.Type("Andromeda\r\ry" + c.keys + "n");
        ASSERT_EQ(ResetGame(), 1);
        EXPECT_EQ(caller.KeysLeft(), 0u);
        ReloadFromFiles();
        const GalaxyRecord& g = Galaxy();
        const Rules stored{g.inflation, g.maintenanceInterval, g.turnsPerInterval, g.protectionTurns, g.galacticTaxRate,
                           g.planetsOnMarket, g.planetsPerTurn, g.planetRegenerationSeconds, g.foodOnMarket};
        EXPECT_TRUE(stored == c.stored)
            << stored.inflation << " " << stored.days << " " << stored.turns << " " << stored.protection << " "
            << stored.tax << " " << stored.planets << " " << stored.limit << " " << stored.seconds << " "
            << stored.food;
        CloseAllGalaxyOpens();
    }
}

TEST_F(GameResetTest, NamesAreReadToTheirLengths)
{
    // The galaxy's name to 63 characters; the sysop's and the board's to 64
    // (the record keeps 63 of them).
    const std::string sixtyFive(65, 'n');
    // Of the 65 characters typed the question takes 64 and shows them, and the record then keeps
    // 63; hence the two different lengths checked below.
    caller.Type(sixtyFive + "\r" + sixtyFive + "\r");
    SetUpSystem();
    EXPECT_NE(caller.Screen().find("Sysop: " + std::string(64, 'n') + "\n"), std::string::npos)
        << caller.Screen();
    EXPECT_EQ(System().SysopName(), std::string(63, 'n'));
    caller.TakeSent();
    // The galaxy's question stops at 63 already, so here the 64th "g" is not taken and the screen
    // and the record agree.
    caller.Type(std::string(64, 'g') + "\r\ry" + kAllDefaults);
    ASSERT_EQ(ResetGame(), 1);
    EXPECT_NE(caller.Screen().find("> " + std::string(63, 'g') + "\n"), std::string::npos) << caller.Screen();
    // The questions of the system's names in light green (10).
    caller.TakeSent();
    caller.Type("\r\r");
    SetUpSystem();
    EXPECT_NE(caller.Sent().find("\x1b[1;32m\r\nSysop: "), std::string::npos) << caller.Sent();
    EXPECT_NE(caller.Sent().find("BBS:   "), std::string::npos);
    ReloadFromFiles();
    EXPECT_EQ(Galaxy().Name(), std::string(63, 'g'));
}

// A new game whose files cannot be written, or not read back once written,
// is no reset.
TEST_F(GameResetTest, ANewGameThatCannotBeWrittenOrReadIsNoReset)
{
    for (const char* blocked : {"Data/Galaxy.II.new", "Data/Galaxy.II"}) {
        SCOPED_TRACE(blocked);
        SetUpSystemNamed();
        caller.TakeSent();
        // A directory with something in it takes the place of the file: it can be neither opened
        // for writing nor replaced by a plain file. Whatever file is there goes first, as a
        // directory cannot be made over it.
        std::filesystem::remove(blocked);
        std::filesystem::create_directories(std::string(blocked) + "/in the way");
        caller.Type("Andromeda\r\ry" + kAllDefaults);
        EXPECT_EQ(ResetGame(), 0);
        // Only the blocked ".new" file gives this message. With Galaxy.II itself blocked the reset
        // also returns 0, but without these words.
        const bool unwritten = std::string(blocked).ends_with(".new");
        EXPECT_EQ(caller.Screen().find("The new game could not be written; see SYSOP.LOG.\n") != std::string::npos,
                  unwritten)
            << caller.Screen();
        std::filesystem::remove_all(blocked);
        CloseAllGalaxyOpens();
    }
}

TEST_F(GameResetTest, BackingOutChangesNothing)
{
    SetUpSystemNamed();
    // An empty galaxy name ends the reset at its first question.
    caller.Type("\r");
    EXPECT_EQ(ResetGame(), 0);
    EXPECT_NE(caller.TakeSentText().find("The galaxy was not created.\n"), std::string::npos);
    // A "no" to the name asks for another; a "no" to "Are you sure" stops.
    caller.Type("Andromeda\rnAndromeda II\r\r\r");
    EXPECT_EQ(ResetGame(), 0);
    EXPECT_EQ(caller.KeysLeft(), 0u);
    // Neither attempt may have left a file of the new game, so nothing of it is written before
    // "Are you sure" is answered.
    EXPECT_FALSE(game.Exists("Data/Galaxy.II"));
    EXPECT_FALSE(game.Exists("Data/Event.II"));
}

TEST_F(GameResetTest, ANewGalaxyNameClearsTheOldGameButKeepsTheEmpires)
{
    SetUpSystemNamed();
    caller.Type("Andromeda\r\ry" + kAllDefaults);
    ASSERT_EQ(ResetGame(), 1);
    ASSERT_EQ(OpenGalaxy(), 1);
    Empires()[2].Reset(2);
    Empires()[2].SetName("Dark Star");
    PirateTeams()[0].SetName("Old Pirates");
    PirateTeams()[0].credits = 5000;
    CloseGalaxy();
    game.Write("Data/Trading.II", std::string(100, 'x'));
    game.Write("NEWS/NEWS1.MSG", "yesterday\r\n");
    caller.TakeSent();

    // Keep both names; rename the galaxy; 8 turns a day; keep the pirates' names.
    caller.Type("\r\rNebula\r\r\r8\r\r\r\r\r\r\rn");
    // The keys run: two Enters for the sysop and the board, "Nebula", two Enters for inflation and
    // days, "8" for the turns, six Enters for the other rules, and "n" for the pirate names.
    // Unlike ResetGame, this dialogue asks neither to confirm the name nor "Are you sure".
    ChangeSystemNames();
    EXPECT_EQ(caller.KeysLeft(), 0u);
    ReloadFromFiles();
    EXPECT_EQ(System().SysopName(), "Sam Sysop");
    EXPECT_EQ(System().BbsName(), "StarBase BBS");
    EXPECT_EQ(Galaxy().Name(), "Nebula");
    EXPECT_EQ(Galaxy().turnsPerInterval, 8);
    EXPECT_EQ(Empires()[2].Name(), "Dark Star");
    EXPECT_EQ(PirateTeams()[0].Name(), "Old Pirates");
    EXPECT_EQ(PirateTeams()[0].credits, 0);
    EXPECT_EQ(game.Size("Data/Trading.II"), 0u);
    EXPECT_FALSE(game.Exists("NEWS/NEWS1.MSG"));
}

TEST_F(GameResetTest, RenamingWithoutAGalaxyNameKeepsTheGame)
{
    SetUpSystemNamed();
    // The new sysop name, Enter to keep the board's, and an empty galaxy name. "The name was not
    // changed" is about the galaxy only: the sysop's new name is kept.
    caller.Type("New Sysop\r\r\r");
    ChangeSystemNames();
    EXPECT_EQ(System().SysopName(), "New Sysop");
    EXPECT_EQ(System().BbsName(), "StarBase BBS");
    EXPECT_EQ(caller.Screen(),
              "Change names\nSysop: New Sysop\nBBS:\nEnter the name of your galaxy:\n>\n"
              "The name was not changed.\n");
}

TEST_F(GameResetTest, ALocalOnlyGameSaysSoBeforeTheFirstQuestion)
{
    // Set before the system is set up and the game reset, as the reset has to find it. It stores 1
    // in localOnlyFlags, where a default game has 0.
    SetCommandLine({"-System.LocalOnly"});
    SetUpSystemNamed();
    caller.Type("Andromeda\r\ry" + kAllDefaults);
    ASSERT_EQ(ResetGame(), 1);
    const std::string text = caller.SentText();
    const auto notice = text.find("This game is configured for LOCAL PLAY ONLY.\n\n"
                                  "You will be able to play an unlimited number of turns.\n");
    // Stops here if the notice is missing, since its position is compared next.
    ASSERT_NE(notice, std::string::npos);
    EXPECT_LT(notice, text.find("Do you want Inflation"));
    ReloadFromFiles();
    EXPECT_EQ(Galaxy().localOnlyFlags, 1);
}

TEST_F(GameResetTest, ATournamentAsksBothDaysOfPlay)
{
    SetUpSystemNamed();
    // The dates come after the whole reset dialogue and are typed as month, day and year without
    // separators: 08011994 is 1 August 1994.
    caller.Type("Andromeda\r\ry" + kAllDefaults + "08011994\r12311994\r");
    SetUpTournament();
    EXPECT_EQ(caller.KeysLeft(), 0u);
    ReloadFromFiles();
    EXPECT_EQ(Galaxy().firstDayOfPlay, MakeDate(1994, 8, 1));
    EXPECT_EQ(Galaxy().lastDayOfPlay, MakeDate(1994, 12, 31));
    EXPECT_TRUE(Galaxy().IsTournament());
    caller.TakeSent();
    caller.Type("\r");
    SetUpTournament();
    EXPECT_EQ(caller.Screen(), "Tournament setup\nEnter the name of your galaxy:\n>\n"
                               "The galaxy was not created.\n");
}

// Every question is answered before anything changes, and a caller who
// joined on another node while the sysop answered (the menu let the sysop
// in when nobody played) finds the game as it was.
constexpr int kNoResult = 99;

TEST_F(GameResetTest, ACallerWhoJoinedWhileTheSysopAnsweredFindsTheGameAsItWas)
{
    // One way of starting a new game or renaming things, and when the other caller comes and goes
    // during it. Actions without a result return kNoResult, which is neither the 0 nor the 1 of
    // ResetGame.
    struct Case {
        const char* name;
        int (*action)();  // the result of ResetGame; kNoResult for the others
        std::string keys;
        const char* joinAt;    // the question on the screen when the caller joins
        const char* leaveAt;   // and leaves again; nullptr: still playing
        const char* galaxy;    // the galaxy's name afterwards
        const char* sysop;
    };
    // The callers join at early and at late questions, and the remaining keys are still read each
    // time: the check comes after the last answer. The last case shows the same from the other
    // side, as a caller who has left again by then does not stop the reset.
    const Case cases[] = {
        {"reset", [] { return ResetGame(); }, "Nebula\r\ry" + kAllDefaults, "Are you sure", nullptr, "Andromeda",
         "Sam Sysop"},
        {"tournament", [] { SetUpTournament(); return kNoResult; }, "Nebula\r\ry" + kAllDefaults + "08011994\r12311994\r",
         "Enter the last date", nullptr, "Andromeda", "Sam Sysop"},
        {"names and rules", [] { ChangeSystemNames(); return kNoResult; }, "New Sysop\r\rNebula\r" + kAllDefaults,
         "Would you like new pirate names", nullptr, "Andromeda", "Sam Sysop"},
        {"names alone", [] { ChangeSystemNames(); return kNoResult; }, "New Sysop\r\r\r", "Enter the name of your galaxy", nullptr,
         "Andromeda", "Sam Sysop"},
        {"reset, the caller gone again", [] { return ResetGame(); }, "Nebula\r\ry" + kAllDefaults, "Are you sure",
         "Would you like new pirate names", "Nebula", "Sam Sysop"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUpSystemNamed();
        caller.Type("Andromeda\r\ry" + kAllDefaults);
        ASSERT_EQ(ResetGame(), 1);
        // Marks the old game: 100 bytes remain after a refusal, 0 after a reset.
        game.Write("Data/Trading.II", std::string(100, 'x'));
        // The reset just done showed the same questions. Without dropping them the hook would find
        // joinAt on the screen at once and join too early.
        caller.TakeSent();
        test::OtherNode node;
        bool joined = false;
        bool left = false;
        // Runs around each wait for a key; the two flags make the caller join once and leave at
        // most once.
        SetKeyWaitHooks([] {}, [&] {
            if (!joined && caller.Screen().find(c.joinAt) != std::string::npos) {
                joined = true;
                ASSERT_TRUE(node.Join("Erin Caller", ""));
            } else if (joined && c.leaveAt && !left && caller.Screen().find(c.leaveAt) != std::string::npos) {
                left = true;
                node.Leave();
            }
        });
        caller.Type(c.keys);
        const int result = c.action();
        // The hook refers to variables of this round of the loop, so it must be gone before they
        // are.
        SetKeyWaitHooks(nullptr, nullptr);
        ASSERT_TRUE(joined);
        EXPECT_EQ(caller.KeysLeft(), 0u);
        const bool refused = c.leaveAt == nullptr;
        if (result != kNoResult) {
            EXPECT_EQ(result, refused ? 0 : 1);
        }
        EXPECT_EQ(caller.Screen().find("Not while callers are playing: Erin Caller (node 2).\n") != std::string::npos,
                  refused)
            << caller.Screen();
        // Holds for the two cases that type "New Sysop" as well: a refusal drops the new names
        // too, not just the new game.
        EXPECT_EQ(System().SysopName(), c.sysop);
        ReloadFromFiles();
        EXPECT_EQ(Galaxy().Name(), c.galaxy);
        EXPECT_FALSE(Galaxy().IsTournament());
        EXPECT_EQ(game.Size("Data/Trading.II"), refused ? 100u : 0u);
        CloseAllGalaxyOpens();
    }
}

TEST_F(GameResetTest, AnUnattendedResetTakesTheDefaults)
{
    // No keys are typed in this test; the answers come from UnattendedAnswers() in both calls.
    SetUpSystem(UnattendedAnswers());
    EXPECT_EQ(System().SysopName(), kUnattendedSysopName);
    EXPECT_EQ(System().BbsName(), kUnattendedBbsName);
    ASSERT_EQ(ResetGame(UnattendedAnswers()), 1);
    EXPECT_EQ(caller.KeysLeft(), 0u);
    ReloadFromFiles();
    EXPECT_EQ(Galaxy().Name(), kUnattendedGalaxyName);
    EXPECT_EQ(Galaxy().inflation, 1);
    EXPECT_EQ(Galaxy().turnsPerInterval, 5);
    EXPECT_EQ(Galaxy().foodOnMarket, 70'000);
    EXPECT_EQ(Galaxy().planetsPerTurn, -1);
    // The questions are still shown, each with the default it took, as if someone had pressed
    // Enter.
    EXPECT_NE(caller.SentText().find("How many turns of protection?  [20, MAX=30] 20\n"),
              std::string::npos);
    // The question without a default shows no answer either.
    EXPECT_NE(caller.SentText().find("How many planets per turn can be bought?  [MAX=25000] \n"), std::string::npos)
        << caller.SentText();
}

} // namespace
} // namespace qel
