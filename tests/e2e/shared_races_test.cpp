// A target that leaves the game while the caller who chose it answers the
// questions: Basalt's ruler abdicates on node 2 while Amber, on node 1, is
// in the middle of an action against Basalt. When Amber answers she is
// told that Basalt is gone, and nothing of the action is done or counted.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "caller_script.h"
#include "diplomacy/treaty_word.h"
#include "empire/empire_table.h"
#include "game_files.h"
#include "run_qel.h"
#include "shared_caller.h"
#include "sysop/temp_game.h"
#include "terminal/test_caller.h"

namespace qel::test {
namespace {

constexpr const char* kSpendingPrompt = " turns.\nWhich one?";

// The year's answers without the one that leaves the spending menu, which
// Basalt answers itself.
std::vector<Step> AnswersBeforeSpending()
{
    std::vector<Step> answers;
    for (const Step& step : SharedYearAnswers())
        if (step.waitFor != kSpendingPrompt)
            answers.push_back(step);
    return answers;
}

// Amber's forces and money, her agents and carriers, both out of
// protection; `trade` adds a trade agreement between the two with no time
// left, which trading needs.
void Arm(EmpireTable& empires, bool trade)
{
    for (int slot = 0; slot < 2; ++slot)
        empires[static_cast<std::size_t>(slot)].year = 1;
    Empire& amber = empires[0];
    amber.soldiers = 20'000;
    amber.generals = 500;
    amber.carriers = 100;
    amber.money = 5'000'000;
    empires[1].soldiers = 3'000;
    if (!trade)
        return;
    const std::uint32_t word = Treaty{0, TreatyKind::FreeTrade, 0, 0, 0}.Word();
    amber.treaties[1] = word;
    empires[1].treaties[0] = word;
}

constexpr const char* kCovertPrompt = "covert agents.\nWhat would you like to do?";

// One action against Basalt that Amber starts and leaves waiting at a
// question; her answers once Basalt is gone, and what she answers after
// the refusal to get back to where she started.
struct RaceCase {
    const char* name;
    bool trade;                  // a treaty between the two
    std::int32_t agents;         // Amber's covert agents
    bool inTurn;                 // from her turn; else from the galaxy menu
    Step open;                   // the first question of the turn answered
    std::vector<Step> toWait;    // up to the question Amber waits at
    std::vector<Step> answers;   // typed once Basalt has abdicated
    std::vector<Step> back;      // after the refusal
    const char* stream;          // the stream file the action would add to, if any
    std::uint32_t offered = 0;   // Basalt's proposal waiting in Amber's word
    bool bondOffer = false;      // Basalt offers bonds
};

const RaceCase kRaces[] = {
    {"invasion", false, 0, true, {"or [N]one? ", "a"},
     {{"[Attack Options]", ""}, {"Which one?", "1"}, {"Attack Empire:", "B"}, {"Take how many soldiers?", ""}},
     {{"", "\r"}, {"fighters?", "\r"}, {"cruisers?", "\r"}},
     {{"Choose an empire:", "\r"}, {"Which one?", "\r"}, {"or [N]one? ", "n"}},
     "Data/Battles"},
    {"covert operation", false, 50, true, {kCovertPrompt, "4"},
     {{"Choose an empire:", "B"}, {"Do you want to continue?", ""}},
     {{"", "y"}},
     {{kCovertPrompt, "\r"}},
     "Data/Event"},
    {"trading fleet", true, 0, true, {"or [N]one? ", "t"},
     {{"Choose an empire:", "B"}, {"Which one?", "\r"}, {"Which one?", "\r"}, {"Send this trade deal?", ""}},
     {{"", "y"}, {"Attach a message?", "n"}},
     {{"Choose an empire:", "\r"}, {"or [N]one? ", "n"}},
     "Data/Trading"},
    {"message", false, 0, false, {"Which one?", "7"},
     {{"Choose Empires", "B\r"}, {"to save!", ""}},
     {{"", "Meet me at the gate\r/S"}, {"Anonymous", "n"}},
     {},
     "Data/Message"},
    {"treaty proposal", false, 0, false, {"Which one?", "9"},
     {{"What would you like to do?", "1"}, {"Select empires >> ", "B\r"}, {"How many days?", ""}},
     {{"", "\r"}},
     {{"What would you like to do?", "\r"}},
     nullptr},
    {"answer to a proposal", false, 0, false, {"Which one?", "9"},
     {{"Do you accept?", ""}},
     {{"", "y"}},
     {{"What would you like to do?", "\r"}},
     nullptr, Treaty{0, TreatyKind::FreeTrade, TreatyAction::Proposed, 0, 0}.Word()},
    {"empire bonds", false, 0, true, {"or [Q]uit?", "b"},
     {{"[Investments]", ""}, {"Which one?", "i"}, {"[Make an Investment]", ""}, {"Which one?", "b"},
      {"How many would you like?", ""}},
     {{"", "1\r"}},
     {{"Which one?", "\r"}, {"or [Q]uit?", "q"}},
     "Data/Event", 0, true},
};

// Basalt's bonds at the first offer's terms, five at a time.
void OfferBonds(Empire& basalt)
{
    basalt.bondPrice = 8'500;
    basalt.bondPayoff = 10'000;
    basalt.bondTurns = 10;
    basalt.bondHours = 1;
    basalt.bondMaxPerPurchase = 5;
    const std::string_view name = "B Bonds";
    std::copy(name.begin(), name.end(), basalt.bondName.begin());
}

class SharedRaces : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(PrepareSharedGame(dir_.Path())); }
    void TearDown() override { TempGame::ForgetGalaxy(); }

    ::testing::AssertionResult StartAt(SharedCaller& caller, bool inTurn)
    {
        if (inTurn)
            return StartPlaying(caller, dir_.Path());
        ::testing::AssertionResult ok = StartShared(caller, dir_.Path());
        return ok ? EnterGalaxy(caller) : ok;
    }

    // Basalt plays into its year's spending menu and abdicates there; it
    // is back at the galaxy menu, its abdication stored, and leaves.
    ::testing::AssertionResult Abdicate()
    {
        SharedCaller basalt = Named("Basalt", 2);
        ::testing::AssertionResult ok = StartAt(basalt, true);
        if (ok)
            ok = AnswerUntilShared(*basalt.line, {kSpendingPrompt, "*"}, AnswersBeforeSpending());
        if (ok)
            ok = Play(*basalt.line, {{"[Operations Menu]", ""}, {"Which one?", "^"}, {"abdicate?", "y"}});
        if (ok)
            ok = Play(*basalt.line, {{"[Galaxy Menu]", ""}});
        if (ok)
            ok = ToMenuPrompt(basalt);
        if (ok)
            ok = LeaveShared(basalt);
        return ok;
    }

    TempGame restorer_;
    TempGameDir dir_;
};

// Basalt's ruler abdicates while Amber answers the questions of an action
// against Basalt: she is told that Basalt is gone, and nothing of the
// action happened: no battle, no attack counted, no news, nothing filed.
TEST_F(SharedRaces, ATargetThatLeftWhileTheCallerAnsweredIsRefused)
{
    std::vector<SharedCaller> joined;
    ASSERT_TRUE(JoinAll(dir_.Path(), joined, {"Amber", "Basalt"}));
    for (SharedCaller& caller : joined)
        ASSERT_TRUE(LeaveShared(caller));
    TempGameDir prepared;
    CopyGame(dir_.Path(), prepared.Path());
    for (const RaceCase& race : kRaces) {
        SCOPED_TRACE(race.name);
        CopyGame(prepared.Path(), dir_.Path());
        ASSERT_TRUE(EditGame(dir_.Path(), [&](GalaxyRecord&, EmpireTable& empires) {
            Arm(empires, race.trade);
            empires[0].covertAgents = race.agents;
            if (race.offered != 0)
                empires[0].treaties[1] = race.offered;
            if (race.bondOffer)
                OfferBonds(empires[1]);
        }));
        SharedCaller amber = Named("Amber", 1);
        ASSERT_TRUE(StartAt(amber, race.inTurn));
        if (race.inTurn) {
            ASSERT_TRUE(AnswerUntilShared(*amber.line, race.open, SharedYearAnswers()));
        } else {
            ASSERT_TRUE(Play(*amber.line, {race.open}));
        }
        ASSERT_TRUE(Play(*amber.line, race.toWait));

        ASSERT_TRUE(Abdicate());
        const std::optional<StoredGame> abdicated = ReadStoredGame(dir_.Path());
        ASSERT_TRUE(abdicated);
        ASSERT_LT(abdicated->empires[1].population, 0);
        ASSERT_TRUE(Play(*amber.line, race.answers));
        ASSERT_TRUE(amber.line->Next("Basalt is no longer in the game.\n")) << amber.line->Seen();
        ASSERT_TRUE(Play(*amber.line, race.back));
        if (race.inTurn) {
            ASSERT_TRUE(AnswerUntilShared(*amber.line, {"Continue?", "n"}, SharedYearAnswers()));
            ASSERT_TRUE(AnswerUntilShared(*amber.line, {"[Galaxy Menu]", ""}, SharedYearAnswers()));
        }
        ASSERT_TRUE(ToMenuPrompt(amber));
        ASSERT_TRUE(LeaveShared(amber));

        ASSERT_TRUE(GameSurvived(dir_.Path()));
        const std::optional<StoredGame> game = ReadStoredGame(dir_.Path());
        ASSERT_TRUE(game);
        EXPECT_EQ(game->empires[0].attacksToday, 0);
        // No battle: what Basalt left stays as it was.
        EXPECT_EQ(game->empires[1], abdicated->empires[1]);
        // The covert limit set of a dissension is not marked.
        EXPECT_EQ(game->empires[0].covertTargets[1], 0u);
        std::vector<std::string> problems;
        if (race.stream != nullptr) {
            EXPECT_EQ(StoredObjects(dir_.Path(), race.stream, problems), 0);
        }
        EXPECT_TRUE(problems.empty());
        const std::string news = PlainNews(dir_.Read("NEWS/NEWS0.MSG"));
        ASSERT_NE(news.find("The game was reset."), std::string::npos) << news;
        for (const char* verb : {" pulverized", " devastated", " demolished", " invaded", " defeated",
                                 " unsuccessfully attacked", " completely destroyed"})
            EXPECT_EQ(news.find(std::string("Amber") + verb), std::string::npos) << news;
    }
}

} // namespace
} // namespace qel::test
