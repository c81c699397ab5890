/*
 * Checks which item the galaxy menu offers for Enter and how it treats visitors, rulers and a
 * finished game. NextGalaxyDefault is tested alone with a table; the other tests type keys ahead
 * into a scripted caller, run GalaxyMenu until it returns, and search the text it sent or the
 * screen it drew. The keys must be typed before the call and must end in one that leaves: Escape,
 * or Enter when no default is offered. Changes a test makes to Empires() while the menu runs,
 * through a hook, are seen by the menu.
 */
#include "galaxy/galaxy_menu.h"

#include <gtest/gtest.h>

#include "empire/empire_table.h"
#include "galaxy/play_hook.h"
#include "messages/message_classes.h"
#include "messages/messages.h"
#include "storage/galaxy/player.h"
#include "storage/stream_file.h"
#include "terminal/key_input.h"
#include "sysop/temp_game.h"
#include "terminal/test_caller.h"
#include "platform/screen_model.h"
#include "screen_cells.h"

namespace qel {
namespace {

// Reset supplies the planets and people that make the empire count as alive, so only the turns
// differ between callers: 2 used of 5 can still play, 5 of 5 cannot.
Empire LiveEmpire(int used, int perPeriod)
{
    Empire e;
    e.Reset(0);
    e.SetName("Dark Star");
    e.turnsUsedToday = static_cast<std::int16_t>(used);
    e.turnsPerPeriod = static_cast<std::int16_t>(perPeriod);
    return e;
}

TEST(GalaxyDefault, FollowsTheCallersSituation)
{
    const Empire withTurns = LiveEmpire(2, 5);
    const Empire doneForToday = LiveEmpire(5, 5);
    Empire collapsed = LiveEmpire(0, 5);
    collapsed.population = 0;
    // The least that is alive: one planet and one person.
    Empire barelyAlive = LiveEmpire(0, 5);
    for (PlanetEntry& entry : barelyAlive.planets)
        entry.count = 0;
    barelyAlive.planets[0].count = 1;
    barelyAlive.population = 1;
    // Still has the people from Reset but no planets, the reverse of collapsed, so the two rows
    // show that lacking either one is enough to bar play.
    Empire planetless = LiveEmpire(0, 5);
    for (PlanetEntry& entry : planetless.planets)
        entry.count = 0;
    const Empire lastTurn = LiveEmpire(4, 5);
    struct Case {
        int current;
        GalaxyDefaultInputs in;
        int next;
    };
    // A result of -1 means Enter has no default. A newcomer gets 8 until the last flag is set, and
    // a living ruler with turns left gets 4 whatever the flags. Without turns, a current 6 may
    // stay, but a current 4 falls to -1 and does not move on to 6.
    const Case cases[] = {
        {6, {FourthItem::Join, nullptr, true, false, false}, 8},
        {8, {FourthItem::Join, nullptr, true, false, true}, -1},
        {6, {FourthItem::Join, nullptr, false, false, false}, 8},
        {6, {FourthItem::Play, &withTurns, true, false, false}, 4},
        {-1, {FourthItem::Play, &withTurns, true, true, true}, 4},
        {4, {FourthItem::Play, &doneForToday, true, false, false}, -1},
        {6, {FourthItem::Play, &doneForToday, true, false, false}, 6},
        {6, {FourthItem::Play, &doneForToday, false, false, false}, -1},
        {6, {FourthItem::Play, &doneForToday, true, true, false}, -1},
        {4, {FourthItem::Play, &collapsed, true, false, false}, -1},
        {6, {FourthItem::Play, &barelyAlive, true, false, false}, 4},
        {4, {FourthItem::Play, &planetless, true, false, false}, -1},
        {6, {FourthItem::Play, &lastTurn, true, false, false}, 4},  // 4 used of 5: one left
        {6, {FourthItem::TournamentResults, nullptr, true, false, false}, 6},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NextGalaxyDefault(c.current, c.in), c.next)
            << "from " << c.current << ", fourth " << static_cast<int>(c.in.fourth);
}

class GalaxyMenuTest : public ::testing::Test {
protected:
    // The galaxy is saved before it is opened, so that the open finds a stored game. It then stays
    // open for the test body.
    void SetUp() override
    {
        System().SetSysopName("Sam");
        System().SetBbsName("StarBase");
        std::filesystem::create_directory("Data");
        Galaxy().SetName("Andromeda");
        ASSERT_TRUE(SaveGalaxy());
        ASSERT_EQ(OpenGalaxy(), 1);
    }
    // A hook set by a test refers to that test's local variables, so it must not outlive the test.
    void TearDown() override { PlayHook() = nullptr; }
    // Joe with ruler Zorg, player 0, owning slot 2.
    Empire& JoeWithEmpire()
    {
        {
            // The inner block matters: a numbered player record writes itself back when it is
            // destroyed, so Joe is stored before the menu looks for him by his user name.
            Player joe(0);
            joe.ResetPlayer(0);
            joe.SetUserName("Joe Caller");
            joe.SetRulerName("Zorg");
        }
        Empire& e = Empires()[2];
        e.Reset(2);
        e.SetName("Dark Star");
        // Ties the slot to player number 0, the record stored above; this is how the menu finds
        // Joe's empire.
        e.SetPlayer(0);
        return e;
    }
    test::ScriptedCaller caller;
    test::TempGame game;
};

TEST_F(GalaxyMenuTest, ANewcomerIsOfferedTheScoresOnceThenEnterLeaves)
{
    // The first Enter takes the default 8, the scores. The second finds no default and leaves, so
    // both keys are used up.
    caller.Type("\r\r");
    GalaxyMenu("Joe Caller");
    EXPECT_EQ(caller.KeysLeft(), 0u);
    const std::string text = caller.SentText();
    EXPECT_NE(text.find("Join this Game"), std::string::npos);
    EXPECT_EQ(text.find("New News"), std::string::npos);
    EXPECT_EQ(text.find("See Your Status"), std::string::npos);
    EXPECT_EQ(text.find("Diplomacy"), std::string::npos);
    EXPECT_NE(text.find("Read Messages"), std::string::npos);
    const auto firstHint = text.find("[Enter=8]");
    ASSERT_NE(firstHint, std::string::npos);
    // After the scores no default is offered any more.
    EXPECT_EQ(text.find("[Enter=", firstHint + 1), std::string::npos);
}

TEST_F(GalaxyMenuTest, APlayerWithTurnsLeftPlaysWithEnterAndThenLeaves)
{
    Empire& joe = JoeWithEmpire();
    int plays = 0;
    PlayHook() = [&](Player& player) {
        ++plays;
        EXPECT_EQ(player.Number(), 0);
        EXPECT_EQ(player.RulerName(), "Zorg");
        // Using up the turns inside the hook is what makes the menu drop the default 4 when it is
        // drawn again.
        joe.turnsUsedToday = joe.turnsPerPeriod;
    };
    caller.Type("\r\r");
    GalaxyMenu("Joe Caller");
    EXPECT_EQ(plays, 1);
    EXPECT_EQ(caller.KeysLeft(), 0u);
    const std::string text = caller.SentText();
    EXPECT_NE(text.find("Play QEL!"), std::string::npos);
    EXPECT_NE(text.find("See Your Status"), std::string::npos);
    EXPECT_NE(text.find("Diplomacy"), std::string::npos);
    const auto playHint = text.find("[Enter=4]");
    ASSERT_NE(playHint, std::string::npos);
    // Turns used up: the default is dropped, and Enter leaves.
    EXPECT_EQ(text.find("[Enter=", playHint + 1), std::string::npos);
}

TEST_F(GalaxyMenuTest, OnTheLastDayOfPlayTheGameIsStillPlayedAndTheFirstSlotIsFound)
{
    // JoeWithEmpire is called for the stored player; its slot 2 is then reset, so that slot 0 is
    // the only empire Joe can be found by.
    JoeWithEmpire().Reset(2);
    // The ruler of slot A is found as any other.
    Empire& joe = Empires()[0];
    joe.Reset(0);
    joe.SetName("Dark Star");
    joe.SetPlayer(0);
    Galaxy().lastDayOfPlay = Today();  // the results come only once it is before today
    caller.Type("\x1b");
    GalaxyMenu("Joe Caller");
    const std::string text = caller.SentText();
    EXPECT_NE(text.find("Play QEL!"), std::string::npos);
    EXPECT_EQ(text.find("See Tournament Results"), std::string::npos);
    EXPECT_NE(text.find("Diplomacy"), std::string::npos);
}

TEST_F(GalaxyMenuTest, ReadingTheMessagesDropsThatDefault)
{
    Empire& joe = JoeWithEmpire();
    joe.turnsUsedToday = joe.turnsPerPeriod;
    // With no turns left the default is 6, so Enter reads the messages. Escape then leaves a menu
    // that offers no default.
    caller.Type("\r\x1b");
    GalaxyMenu("Joe Caller");
    const std::string text = caller.SentText();
    const auto readHint = text.find("[Enter=6]");
    ASSERT_NE(readHint, std::string::npos);
    EXPECT_EQ(text.find("[Enter=", readHint + 1), std::string::npos);
}

TEST_F(GalaxyMenuTest, MessagesOffLeaveAPlayerWithoutTurnsNoDefault)
{
    SetCommandLine({"-NOMessages"});
    Empire& joe = JoeWithEmpire();
    joe.turnsUsedToday = joe.turnsPerPeriod;
    // One Enter is enough: with play and messages both ruled out there is no default, so it leaves
    // at once.
    caller.Type("\r");
    GalaxyMenu("Joe Caller");
    const std::string text = caller.SentText();
    EXPECT_EQ(text.find("[Enter="), std::string::npos);
    EXPECT_EQ(text.find("Read Messages"), std::string::npos);
    EXPECT_EQ(text.find("Send Messages"), std::string::npos);
}

TEST_F(GalaxyMenuTest, AfterTheLastDayOfPlayTheResultsReplaceJoiningAndDiplomacy)
{
    JoeWithEmpire();
    Galaxy().lastDayOfPlay = Today() - kSecondsPerDay;
    // Key 4 is the item that is otherwise Join or Play; here it shows the results.
    caller.Type("4\x1b");
    GalaxyMenu("Joe Caller");
    const std::string text = caller.SentText();
    EXPECT_NE(text.find("See Tournament Results"), std::string::npos);
    // The line breaks on both sides matter: they match the heading of the results page and not the
    // menu item "See Tournament Results".
    EXPECT_NE(text.find("\nTournament Results\n"), std::string::npos);
    EXPECT_EQ(text.find("Play QEL!"), std::string::npos);
    EXPECT_EQ(text.find("Diplomacy"), std::string::npos);
}

// The stored messages whose first line is `line`.
std::vector<Message> StoredWithLine(std::string_view line)
{
    // The classes must be registered before reading, since the stream rebuilds its objects by
    // class name.
    RegisterMessageClasses();
    std::vector<Message> found;
    StreamReader in;
    // A file that cannot be opened gives an empty list, so a caller's check of the count fails
    // instead of the helper.
    if (!in.Open(kMessageFile))
        return found;
    // The object lives for one pass of the loop only, so a match is copied out. Objects that are
    // not messages are skipped.
    while (auto object = in.ReadNext())
        if (const auto* m = dynamic_cast<const Message*>(object.get()); m && m->LineText(0) == line)
            found.push_back(*m);
    return found;
}

// Stores a one-line message from slot 0. The recipient counts only when the message is not public,
// which is why public calls pass -1.
void FileMessage(const char* line, bool isPublic, int recipient)
{
    Message m;
    m.sender = 0;
    m.SetFrom("Alpha");
    if (isPublic)
        m.MakePublic();
    else
        m.SetRecipients(EmpireSet::Of({recipient}));
    m.SetLine(0, line);
    m.lineCount = 1;
    m.sent = Now();
    // The expiry lies well ahead, so the message does not run out while the test is reading it.
    m.expires = Now() + 1000;
    ASSERT_TRUE(AppendObject(kMessageFile, m));
}

// In a game shared by several nodes the caller's empire can go while the
// caller sits at the menu: another node removes it and a newcomer, Nova,
// takes the slot before the caller's key is in. The key is acted on as
// the caller stands then, a visitor, never on Nova's empire.
TEST_F(GalaxyMenuTest, AnEmpireGoneBeforeTheKeyIsNotActedOn)
{
    FileMessage("Hello all", true, -1);
    struct Case {
        const char* keys;
        const char* said;
        const char* notSaid;
    };
    const Case cases[] = {
        {"2", kNoEmpire, "New news since"},
        {"5", kNoEmpire, "Nova"},
        {"9", kNoEmpire, "Nova"},
        {"6 ", "Hello all", "for Nova"},
        {"7*Signed\r/sN\r", "(Public Message)", "Nova"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        // The round before left slot 2 to Nova, so Joe is given it again and the menu is first
        // drawn for a ruler.
        JoeWithEmpire();
        bool taken = false;
        // The hook can run at many key waits, but the exchange lets only the first one through. By
        // then the menu has been drawn for Joe, and his key has not been acted on yet.
        SetKeyWaitHooks(nullptr, [&] {
            if (std::exchange(taken, true))
                return;
            Empire& slot = Empires()[2];
            slot.Reset(2);
            slot.SetName("Nova");
            slot.SetPlayer(1);
            // An arbitrary mark: if the menu handled the news for this slot, the 5 would be
            // overwritten, and the check after the run would show it.
            slot.newsSeenTime = 5;
            FileMessage("for Nova", false, 2);
        });
        // Drops what earlier rounds sent, so that the searches below see this round alone.
        caller.TakeSent();
        caller.Type(std::string(c.keys) + "\x1b");
        GalaxyMenu("Joe Caller");
        // The hook refers to taken, which ends with this round, so it is removed first.
        SetKeyWaitHooks(nullptr, nullptr);
        EXPECT_EQ(caller.KeysLeft(), 0u);
        const std::string text = caller.SentText();
        // The text before the first prompt was drawn while Joe still ruled and may show a ruler's
        // items. Only what follows the prompt is judged.
        const std::size_t chosen = text.find("Which one?");
        ASSERT_NE(chosen, std::string::npos);
        EXPECT_NE(text.find(c.said, chosen), std::string::npos) << text;
        EXPECT_EQ(text.find(c.notSaid, chosen), std::string::npos) << text;
        // The menu drawn after the item knows the caller has no empire.
        EXPECT_NE(text.find("Join this Game", chosen), std::string::npos);
        EXPECT_EQ(Empires()[2].newsSeenTime, 5);
    }
    // Only the last case writes this line, so exactly one message is expected. Its sender of -1
    // shows that it was not filed under slot 2.
    const std::vector<Message> signed_ = StoredWithLine("Signed");
    ASSERT_EQ(signed_.size(), 1u);
    EXPECT_EQ(signed_[0].From(), "Visitor: Joe Caller");
    // Each round files one of these, and none may have been marked as read for slot 2.
    EXPECT_EQ(signed_[0].sender, -1);
    // Nova's message waits for Nova: the caller read nothing of it.
    for (const Message& m : StoredWithLine("for Nova"))
        EXPECT_TRUE(m.PendingFor(2));
}

// A caller who has not joined reads the public messages and sends as a
// visitor; the items of a ruler are not offered.
TEST_F(GalaxyMenuTest, AVisitorReadsThePublicMessagesAndSendsAsAVisitor)
{
    FileMessage("Hello all", true, -1);
    FileMessage("for Dark Star", false, 2);
    // Reads with 6, sends a public message with 7 and *, then presses 2 and 5, which a visitor is
    // not offered. Both are swallowed without an answer before Escape leaves.
    caller.Type("6 7*Visiting\r/sN\r25\x1b");
    GalaxyMenu("Joe Caller");
    EXPECT_EQ(caller.KeysLeft(), 0u);
    const std::string text = caller.SentText();
    EXPECT_NE(text.find("Hello all"), std::string::npos);
    EXPECT_EQ(text.find("for Dark Star"), std::string::npos);
    EXPECT_EQ(text.find("See Your Status"), std::string::npos);
    EXPECT_EQ(text.find("New News"), std::string::npos);
    EXPECT_EQ(text.find(kNoEmpire), std::string::npos) << "keys not offered do nothing";
    const std::vector<Message> sent = StoredWithLine("Visiting");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].From(), "Visitor: Joe Caller");
    EXPECT_EQ(sent[0].sender, -1);
}

} // namespace
} // namespace qel

namespace qel {
namespace {

TEST_F(GalaxyMenuTest, TheMenuIsDrawnInItsColours)
{
    // Title yellow (14), frame red (4), hot-key brackets light red (12),
    // hot-key letters and the default of the "Enter=" hint white (15), item
    // texts grey (7),
    // all on black.
    caller.Console().UseScreen();
    JoeWithEmpire();
    caller.Type("\x1b");
    GalaxyMenu("Joe Caller");
    const ScreenModel& screen = *caller.Console().Screen();
    // Settles where the texts stand before colours are compared. RowText counts characters from 0
    // and the cell list counts columns from 1, so the title at index 4 is checked at column 5.
    ASSERT_EQ(screen.RowText(2).find("Galaxy Menu"), 4u);
    ASSERT_EQ(screen.RowText(3).substr(0, 10), "<1> Status");
    const std::size_t hint = screen.RowText(13).find("Enter=");
    ASSERT_NE(hint, std::string::npos);
    // Each entry is row, column, colour. "Enter=" is six characters long, so its digit is at index
    // hint + 6, which is column hint + 7.
    test::ExpectCellColors(screen, {{2, 5, 14}, {2, 1, 4}, {12, 1, 4}, {3, 1, 12}, {3, 2, 15}, {3, 3, 12}, {3, 5, 7},
                                    {13, static_cast<int>(hint) + 7, 15}});  // the "4" of the hint
}

} // namespace
} // namespace qel
