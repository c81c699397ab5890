// Reports: writing them through a report stream, showing each once to the
// empires it names, and dropping them when nobody is left to see them.
#include <gtest/gtest.h>

#include "messages/report_out.h"
#include "messages/reports.h"
#include "messages_fixture.h"
#include "screens/screens_fixture.h"
#include "storage/galaxy/player.h"
#include "storage/stream_file.h"

namespace qel {
namespace {

// Follows reports from ReportOut, which collects recipients and text and stores the report when it
// is destroyed, to ShowReports, which displays them to one empire and returns how many it showed.
// Showing also changes the file: the viewer is marked as served, and reports with nobody left to
// serve are dropped. That is why writers sit in their own braces and the order of the Show calls
// matters. A separate flag tells whether new general reports are waiting.
const std::string kRule(2, static_cast<char>(196));

// Empires 3 and 7 are settled before each test, because reports are kept only for empires still in
// the game.
class ReportsTest : public test::MessagesTest {
protected:
    void SetUp() override
    {
        MessagesTest::SetUp();
        Settle(3, "Three");
        Settle(7, "Seven");
    }
    int Show(int slot, bool dates = false)
    {
        return ShowReports(slot, kReportFile, dates, ColorPair(1), ColorPair(3));
    }
};

TEST_F(ReportsTest, EachRecipientSeesAReportOnceAndTheLastLookDropsIt)
{
    {
        ReportOut report(3);
        report.AddRecipient(7);
        // Empire 3 is already a recipient through the constructor. Naming it again must not earn
        // it a second showing.
        report.AddRecipient(3);
        report << "You were raided.\n";
    }
    EXPECT_EQ(Show(3), 1);
    EXPECT_EQ(caller.Screen(), kRule + "[1]" + kRule + "\nYou were raided.\n\n");
    caller.TakeSent();
    EXPECT_EQ(Show(3), 0);
    EXPECT_EQ(caller.TakeSent(), "");
    EXPECT_EQ(Show(7), 1);
    EXPECT_EQ(game.Size("Data/Report.II"), 0u);
}

TEST_F(ReportsTest, ReportsOfDepartedEmpiresOrOlderThanAWeekAreDroppedUnseen)
{
    { ReportOut report(7); report.AddRecipient(3); report << "old"; }
    // This is 604,800 seconds, exactly the lifetime of a report. The further second below takes
    // the first report past its end while the two fresh ones stay valid.
    caller.Clock().Advance(604'800'000);
    { ReportOut report(3); report << "fresh"; }
    { ReportOut report(7); report << "fresh for seven"; }
    caller.Clock().Advance(1000);
    EXPECT_EQ(Show(3), 2) << "the sweep after its week shows the old report a last time";
    caller.TakeSent();
    // An empty name is how the test takes empire 3 out of the game.
    Empires()[3].SetName("");
    EXPECT_EQ(Show(7), 1) << "the week-old report is gone";
    EXPECT_NE(caller.Screen().find("fresh for seven"), std::string::npos);
    EXPECT_EQ(game.Size("Data/Report.II"), 0u) << "three left the game";
}

TEST_F(ReportsTest, AReportGoesWhenItsEmpireLeftInTheFirstAndLastSlotsToo)
{
    for (int slot : {0, 24}) {
        Settle(slot, "Leaving");
        { ReportOut report(slot); report << "unseen"; }
        ASSERT_GT(game.Size("Data/Report.II"), 0u);
        Empires()[static_cast<std::size_t>(slot)].SetName("");
        DropObsoleteReports();
        EXPECT_EQ(game.Size("Data/Report.II"), 0u) << slot;
    }
}

// A report goes when its expiry time is earlier than now: it is still
// there in the very second it expires.
TEST_F(ReportsTest, AReportStaysUntilItsExpirySecondHasPassed)
{
    for (const int late : {0, 1}) {
        Report report;
        report.AddRecipient(3);
        report.expires = Now() - late;
        EXPECT_EQ(report.IsObsolete() != 0, late == 1) << late;
    }
}

// The text keeps four-character codes, with 14 written as 0E, and display turns them into ANSI
// sequences. The search runs backwards from the word to the nearest sequence, which must contain
// 33, the ANSI number for yellow foreground.
TEST_F(ReportsTest, ColoursAreStoredAsCodesAndShownAsColours)
{
    {
        ReportOut report(3);
        report << "Your " << ColorPair(14, 0) << "gold" << NormalColor << " is gone.";
        EXPECT_EQ(report.Contents().Text(), "Your ^\\0Egold^\\07 is gone.");
    }
    Show(3);
    const std::string& sent = caller.Sent();
    const std::size_t gold = sent.find("gold");
    ASSERT_NE(gold, std::string::npos);
    EXPECT_NE(sent.rfind("\x1b[", gold), std::string::npos);
    EXPECT_NE(sent.substr(sent.rfind("\x1b[", gold), gold - sent.rfind("\x1b[", gold)).find("33"),
              std::string::npos)
        << "yellow before the word";
    EXPECT_EQ(sent.find("^\\"), std::string::npos);
}

// Each colour code read back: the digits 0-9, A-F and a-f, anything else
// leaving its half at grey on the current background.
TEST_F(ReportsTest, ColourCodesAreReadWithEitherCaseOfLetters)
{
    struct Case {
        const char* code;
        const char* mark;  // the colour the caller is given
    };
    const Case cases[] = {
        {"^\\70", "{0/7}"}, {"^\\09", "{9}"},  {"^\\0A", "{10}"}, {"^\\0F", "{15}"}, {"^\\0a", "{10}"},
        {"^\\0f", "{15}"},  {"^\\1E", "{14/1}"}, {"^\\0/", "{7}"}, {"^\\0:", "{7}"},  {"^\\0@", "{7}"},
        {"^\\0G", "{7}"},   {"^\\0`", "{7}"},  {"^\\0g", "{7}"},
    };
    std::string text;
    std::string shown;
    for (const Case& c : cases) {
        text += std::string("^\\04r") + c.code + "x";
        shown += std::string("{4}r") + c.mark + "x";
    }
    { ReportOut report(3); report << text << "^\\04r^\\"; }  // a code cut short at the end is still one
    EXPECT_EQ(Show(3), 1);
    const std::string sent = test::ColorMarks(caller.Sent());
    EXPECT_NE(sent.find(shown + "{4}r{7}\n"), std::string::npos) << sent;
}

// A "^" or a backslash alone is text; a code cut short at the end of the
// text sets what it has, and the rest starts from grey on the background.
TEST_F(ReportsTest, CodesCutShortAtTheEndSetWhatTheyHave)
{
    struct Case {
        const char* text;
        const char* shown;  // the end of the report's text as the caller gets it
    };
    const Case cases[] = {
        {"5^6\\7", "5^6\\7\n"},
        {"^\\1Ey^\\", "{14/1}y{7/1}\n"},
        {"z^\\0E", "z{14}\n"},
        {"w^\\1", "w{7/1}\n"},
        {"q^\\0Ga^\\07b", "qab\n"},  // no digit is grey itself: grey again is no change
    };
    for (const Case& c : cases) {
        { ReportOut report(3); report << c.text; }
        EXPECT_EQ(Show(3), 1);
        const std::string sent = test::ColorMarks(caller.TakeSent());
        EXPECT_TRUE(sent.ends_with(c.shown)) << c.text << ": " << sent;
    }
}

// Two reports alike, for different empires: reading one takes the reader
// off that one only.
TEST_F(ReportsTest, ReadingTakesTheReaderOffItsOwnReportOnly)
{
    { ReportOut report(7); report << "same"; }
    { ReportOut report(3); report << "same"; }
    EXPECT_EQ(Show(3), 1);
    EXPECT_EQ(Show(3), 0);
    EXPECT_EQ(Show(7), 1);
}

// The frame in the frame colour, the number in the number colour, the
// date dark grey.
TEST_F(ReportsTest, TheHeaderHasItsColours)
{
    { ReportOut report(3); report << "one"; }
    Show(3, true);
    EXPECT_EQ(test::ColorMarks(caller.Sent()),
              "{1}" + kRule + "[{3}1{1}]" + kRule + "      {8}" + DateTimeText(Now()) + "{7}\none\n");
}

// General reports framed in blue with a cyan number, battle reports in
// red and light red, covert reports in magenta and light magenta.
TEST_F(ReportsTest, EachKindOfReportHasItsFrameColours)
{
    Player player;
    struct Case {
        const char* file;
        int (*show)(const Player&, const Empire&);
        const char* frame;
        const char* number;
    };
    const Case cases[] = {
        {kReportFile, ShowNewReports, "{1}", "{3}"},
        {kBattlesFile, ShowBattleReports, "{4}", "{12}"},
        {kCovertOpFile, ShowCovertReports, "{5}", "{13}"},
    };
    for (const Case& c : cases) {
        { ReportOut report(3, c.file); report << "news"; }
        EXPECT_EQ(c.show(player, Empires()[3]), 1) << c.file;
        EXPECT_EQ(test::ColorMarks(caller.TakeSent()),
                  c.frame + kRule + "[" + c.number + "1" + c.frame + "]" + kRule + "{7}\nnews\n")
            << c.file;
    }
}

TEST_F(ReportsTest, ColourChangesKeepTheirBackground)
{
    ReportOut report(3);
    report << ColorPair(14, 1) << "on blue";
    EXPECT_EQ(report.Contents().Text(), "^\\1Eon blue");
}

// Only a slot outside 0-24 is warned about.
TEST_F(ReportsTest, RecipientsOutsideTheSlotsAreLogged)
{
    struct Case {
        int slot;
        bool logged;
    };
    for (const Case c : {Case{-1, true}, Case{0, false}, Case{24, false}, Case{25, true}}) {
        game.Write("SYSOP.LOG", "");
        { ReportOut report(c.slot); report << "x"; }
        EXPECT_EQ(game.Read("SYSOP.LOG").find("Warning:  ReportOut received ID " + std::to_string(c.slot)) !=
                      std::string::npos,
                  c.logged)
            << c.slot;
    }
}

// The excess is cut without an error: of 600 characters the last 89 are lost.
TEST_F(ReportsTest, TextBeyond511CharactersIsDropped)
{
    ReportOut report(3);
    report << std::string(600, 'x');
    EXPECT_EQ(report.Contents().Text(), std::string(511, 'x'));
}

TEST_F(ReportsTest, LineEndsAreStoredAsCrLf)
{
    ReportOut report(3);
    report << "a\nb";
    EXPECT_EQ(report.Contents().Text(), "a\r\nb");
}

// Numbering counts the reports shown in one call. The expected dates are taken from Now() after
// the display, so the test relies on the clock standing still.
TEST_F(ReportsTest, HeaderHasTheDateOnlyWhenAsked)
{
    { ReportOut report(3); report << "one"; }
    { ReportOut report(3); report << "two"; }
    Show(3, true);
    EXPECT_EQ(caller.Screen(), kRule + "[1]" + kRule + "      " + DateTimeText(Now()) + "\none\n" + kRule +
                                   "[2]" + kRule + "      " + DateTimeText(Now()) + "\ntwo\n");
}

TEST_F(ReportsTest, NewReportsAreLookedForOnlyAfterOneWasWritten)
{
    Player player;
    // The flag lives outside the fixture, so the test sets its starting state itself.
    SetNewReportsWaiting(false);
    EXPECT_EQ(ShowNewReports(player, Empires()[3]), 0);
    EXPECT_FALSE(game.Exists("Data/Report.II")) << "the file was not opened";
    { ReportOut report(3, kBattlesFile); report << "battle"; }
    EXPECT_FALSE(NewReportsWaiting()) << "only the general file counts";
    { ReportOut report(3); report << "news"; }
    EXPECT_TRUE(NewReportsWaiting());
    EXPECT_EQ(ShowNewReports(player, Empires()[3]), 1);
    EXPECT_FALSE(NewReportsWaiting());
    // The battle report is still unseen: ShowNewReports reads only the general file, and
    // ShowBattleReports finds its report although the flag is down.
    EXPECT_EQ(ShowBattleReports(player, Empires()[3]), 1);
}

TEST_F(ReportsTest, RecipientsAreUniqueAndRemovedEverywhere)
{
    Settle(0, "Zero");
    Settle(1, "One");
    ReportOut report;
    report.AddAllEmpires();
    report.AddRecipient(3);
    EXPECT_EQ(report.Contents().RecipientCount(), 4);
    EXPECT_TRUE(report.IncludesEmpire(0));
    report.RemoveRecipient(1);
    EXPECT_FALSE(report.IncludesEmpire(1));
    EXPECT_TRUE(report.IncludesEmpire(3));
    EXPECT_TRUE(report.IncludesEmpire(7));
}

// The constructor only warns about a bad number. The report is still written when the scope ends.
TEST_F(ReportsTest, AnOutOfRangeRecipientIsLoggedAndTheReportKept)
{
    { ReportOut report(40); report << "lost"; }
    EXPECT_NE(game.Read("SYSOP.LOG").find("Warning:  ReportOut received ID 40 in constructor."),
              std::string::npos);
    EXPECT_GT(game.Size("Data/Report.II"), 0u);
}

TEST_F(ReportsTest, RemovingAnEmpireAndClearingTheFiles)
{
    { ReportOut report(3, kBattlesFile); report.AddRecipient(7); report << "both"; }
    { ReportOut report(3, kBattlesFile); report << "three only"; }
    // The shared report survives for empire 7, while the other loses its only recipient, so empire
    // 7 is shown one.
    RemoveEmpireFromReports(3, kBattlesFile);
    EXPECT_EQ(ShowReports(7, kBattlesFile, false, ColorPair(4), ColorPair(12)), 1);
    EXPECT_NE(caller.Screen().find("both"), std::string::npos);
    { ReportOut report(3); report << "x"; }
    ClearReports();
    EXPECT_EQ(game.Size("Data/Report.II"), 0u);
}

} // namespace
} // namespace qel
