// The research list, its compiled records and the yearly research.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "empire/research.h"
#include "platform/screen_model.h"
#include "terminal/caller.h"
#include "terminal/random.h"
#include "terminal/temp_dir.h"
#include "terminal/test_caller.h"
#include "terminal/user_stream.h"
#include "capture_stream.h"

namespace qel {
namespace {

using test::CaptureStream;
using test::ScriptedCaller;
using test::TempCurrentDir;

// Seeds whose draws rnd(3), rnd(1), rnd(2) are (0, 0, 0), (0, 0, 1) and
// (2, ...).
constexpr std::uint32_t kAdvanceMade = 1049;
// Chooses the record just as kAdvanceMade does, but rnd(2) then gives 1, so no advance is made and
// no points are spent.
constexpr std::uint32_t kSecondDrawFails = 1042;
// rnd(3) gives 2, so the year is not one for advances. The ship still needs its points: with 200
// of them nothing happens at all.
constexpr std::uint32_t kMothershipYear = 1000;

TEST(AdvanceLine, ItemsAreCheckedInOrder)
{
    struct Case {
        const char* line;
        // Starts with a colon because CompileResearchList puts "Error on line N" directly in front
        // of it.
        const char* error;  // "" when the line is accepted
    };
    // The number of items is checked first, then the kind of each item from left to right, then
    // the duration and last the planet type. This is why "Foods forever" is reported for its
    // duration although the type is wrong too. Names match in any case, negative amounts are
    // allowed, and a quote may be left open at the end of the line.
    const Case cases[] = {
        {"food permanent 5 6 \"Better crops.\"", ""},
        {"ANTIPOLLUTION Temporary -3 1 \"x\"", ""},
        {"Ore menu 0 0 'word", ""},
        {"Foods permanent 5 6 \"x\"", ":  planet type not found."},
        {"Food permanent 5 \"x\"", ":  5 items needed."},
        {"Food permanent 5 6 \"x\" 7", ":  5 items needed."},
        {"12 permanent 5 6 \"x\"", ":  item 1 should be a name."},
        {"Food \"p\" 5 6 \"x\"", ":  item 2 should be a name."},
        {"Food permanent five 6 \"x\"", ":  item 3 should be a number."},
        {"Food permanent 5 six \"x\"", ":  item 4 should be a number."},
        {"Food permanent 5 6 x", ":  item 5 should be a string."},
        {"Food forever 5 6 \"x\"", ":  duration must be 'temporary' or 'permanent'."},
        {"Foods forever 5 6 \"x\"", ":  duration must be 'temporary' or 'permanent'."},
    };
    for (const Case& c : cases) {
        const AdvanceLine parsed = ParseAdvanceLine(c.line);
        // Exactly one of the two is filled: an accepted line has an advance and an empty error, a
        // refused one has no advance.
        EXPECT_EQ(parsed.advance.has_value(), std::string(c.error).empty()) << c.line;
        EXPECT_EQ(parsed.error, c.error) << c.line;
    }
    // Copied into a value on purpose. The parse result is a temporary that dies at the end of the
    // statement, so a reference to its advance would dangle.
    const Advance food = *ParseAdvanceLine("food permanent 5 6 \"Better crops.\"").advance;
    EXPECT_EQ(food.planetType, kFood);
    EXPECT_EQ(food.duration, AdvanceDuration::Permanent);
    EXPECT_EQ(food.amount, 5);
    EXPECT_EQ(food.costPerPlanet, 6);
    EXPECT_EQ(food.text, "Better crops.");
    EXPECT_EQ(ParseAdvanceLine("Ore menu 0 0 'word").advance->duration, AdvanceDuration::Menu);
    // At most 239 characters of the text are kept.
    for (const std::size_t length : {239u, 300u}) {
        // 239 is the longest text kept whole and 300 is cut, so both lengths must end up as the
        // same 239 letters.
        const auto long_ = ParseAdvanceLine("Ore menu 0 0 \"" + std::string(length, 'w') + "\"");
        ASSERT_TRUE(long_.advance) << length;
        EXPECT_EQ(long_.advance->text, std::string(239, 'w')) << length;
    }
}

TEST(AdvanceRecord, FieldsAtTheirOffsets)
{
    Advance a;
    // Each byte of these values differs, so the checks below show the byte order as well as the
    // offset: low byte first, with 0x0102 stored as 02 01 and the cost in bytes 2 to 5.
    a.advanceNumber = 0x0102;
    a.costPerPlanet = 0x03040506;
    a.planetType = 9;
    a.duration = AdvanceDuration::Temporary;
    a.amount = -2;
    a.text = std::string(300, 'z');
    const Advance::Bytes b = a.Encoded();
    EXPECT_EQ(b[0], 0x02);
    EXPECT_EQ(b[1], 0x01);
    EXPECT_EQ(b[2], 0x06);
    EXPECT_EQ(b[5], 0x03);
    EXPECT_EQ(b[6], 9);
    EXPECT_EQ(b[8], 2);
    // The amount is a signed 32-bit value in bytes 10 to 13. -2 is 0xFFFFFFFE, so the low byte is
    // FE and the top one FF.
    EXPECT_EQ(b[10], 0xFE);
    EXPECT_EQ(b[13], 0xFF);
    EXPECT_EQ(b[14], 'z');
    EXPECT_EQ(b[14 + 238], 'z');
    EXPECT_EQ(b[14 + 239], 0);  // at most 239 characters
    EXPECT_EQ(b[254], 0);
    // Encoded() cut the 300 letters to 239, so the original has to be shortened in the same way
    // before the two can compare equal.
    a.text.resize(239);
    EXPECT_EQ(Advance::Decode(b.data()), a);
    // A record whose text field and reserved byte hold no zero still reads
    // as at most 239 characters.
    Advance::Bytes full = b;
    // Offset 253 normally holds the zero that ends the text. With it and byte 254 overwritten
    // there is no end mark, so Decode has to stop by length.
    full[14 + 239] = 'z';
    full[254] = 'y';
    EXPECT_EQ(Advance::Decode(full.data()).text, std::string(239, 'z'));
    // The stored durations: 0 menu, 1 permanent, 2 temporary.
    for (const auto& [duration, stored] : {std::pair{AdvanceDuration::Menu, 0}, std::pair{AdvanceDuration::Permanent, 1},
                                           std::pair{AdvanceDuration::Temporary, 2}}) {
        Advance d;
        d.duration = duration;
        EXPECT_EQ(d.Encoded()[8], stored);
    }
}

// Gives each test a directory of its own with an empty Data folder. The advance count is kept for
// the whole process, so it is dropped before and after each test; otherwise a count from one
// test's files would be used in the next.
class ResearchFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories("Data");
        ForgetAdvanceCount();
    }
    void TearDown() override { ForgetAdvanceCount(); }
    // The list, dated `secondsAhead` from now.
    void WriteList(const std::string& text, int secondsAhead)
    {
        dir.Write("text/research.lst", text);  // found whatever its case
        // The list is compiled only when it is newer than the compiled file. Setting its time
        // outright lets a test choose either side without waiting; a negative value puts it in the
        // past.
        std::filesystem::last_write_time("text/research.lst", std::filesystem::file_time_type::clock::now()
                                                                  + std::chrono::seconds(secondsAhead));
    }
    // As a member it is built before SetUp runs, so the relative paths there and in the tests
    // already lead into the temporary directory.
    TempCurrentDir dir;
};

TEST_F(ResearchFiles, CompilesGoodLinesAndReportsTheRest)
{
    ScriptedCaller caller;
    WriteList("Food permanent 5 6 \"^\\0EBetter crops.\"\r\n"
              "\r\n"
              "Foods permanent 5 6 \"x\"\r\n"
              "Research temporary 30 2 \"Faster thinking.\"\r\n"
              "Urban menu 1 1\r\n"
              "Petroleum permanent 1 1 \"last line without its end\"",
              10);
    EXPECT_EQ(CompileResearchList(), 3);
    EXPECT_EQ(caller.ShownText(), "Recompiling Text/Research.LST to Data/Research.DAT...\n"
                                  "Error on line 3:  planet type not found.\n"
                                  "Error on line 5:  5 items needed.\n\n");
    // The messages are in ShownText alone; the closing newline is the only part that is in
    // SentText as well.
    EXPECT_EQ(caller.SentText(), "\n");
    EXPECT_EQ(AdvanceCount(), 3);
    const Advance second = LoadAdvance(1);
    EXPECT_EQ(second.advanceNumber, 1);
    EXPECT_EQ(second.planetType, kResearch);
    EXPECT_EQ(second.duration, AdvanceDuration::Temporary);
    EXPECT_EQ(second.amount, 30);
    EXPECT_EQ(second.text, "Faster thinking.");
    EXPECT_EQ(LoadAdvance(0).text, "^\\0EBetter crops.");
    EXPECT_EQ(LoadAdvance(2).planetType, kPetroleum);
    // A record that is not there: its number, the rest 0.
    const Advance missing = LoadAdvance(7);
    EXPECT_EQ(missing.advanceNumber, 7);
    EXPECT_EQ(missing.planetType, 0);
    EXPECT_EQ(missing.costPerPlanet, 0);
    EXPECT_EQ(missing.amount, 0);
    EXPECT_EQ(missing.duration, AdvanceDuration::Menu);
    EXPECT_EQ(missing.text, "");
}

TEST_F(ResearchFiles, ACompileThatCannotWriteItsFileCountsNothing)
{
    // The compiled file cannot be replaced (a folder holds its name), or
    // the file beside it cannot be made: nothing is written, nothing left.
    for (const char* blocked : {"Data/Research.DAT/x", "Data/Research.DAT.$$$/x"}) {
        ScriptedCaller caller;
        // Takes away the folder with which the previous pass blocked a name. The list lies under
        // text and is not touched.
        std::filesystem::remove_all("Data");
        // The x inside makes the blocking folder non-empty, so it can be neither replaced by a
        // file nor removed like one.
        std::filesystem::create_directories(blocked);
        WriteList("Food permanent 5 6 \"x\"\n", 10);
        EXPECT_EQ(CompileResearchList(), 0) << blocked;
        // Asks for a regular file instead of mere existence, because in the second pass the
        // blocking folder itself still has this name.
        EXPECT_EQ(std::filesystem::is_regular_file("Data/Research.DAT.$$$"), false) << blocked;
    }
}

TEST_F(ResearchFiles, TheRecompilingLineIsCyan)
{
    ScriptedCaller caller;
    // Has to come before the compile, so that the message is drawn on a screen model whose cells
    // can be read afterwards.
    caller.Console().UseScreen();
    WriteList("Food permanent 5 6 \"x\"\n", 10);
    ASSERT_EQ(CompileResearchList(), 1);
    const ScreenModel& screen = *caller.Console().Screen();
    // Screen rows count from 1. The search stops at the last row at the latest, and the ASSERT
    // after it then tells a find from a miss.
    int row = 1;
    while (row < screen.Rows() && !screen.RowText(row).starts_with("Recompiling ")) {
        ++row;
    }
    ASSERT_TRUE(screen.RowText(row).starts_with("Recompiling Text/Research.LST")) << screen.RowText(1);
    EXPECT_EQ(screen.At(row, 1).attribute, MakeAttribute(3, 0));
}

TEST_F(ResearchFiles, TheCountIsReadOnceAndIsZeroWithoutRecords)
{
    ScriptedCaller caller;
    EXPECT_EQ(AdvanceCount(), 0);  // no compiled list
    // A list of nothing but faulty lines compiles to no records.
    WriteList("Foods permanent 5 6 \"x\"\n", 10);
    EXPECT_EQ(CompileResearchList(), 0);
    EXPECT_EQ(AdvanceCount(), 0);
    // Records that appear afterwards are not seen until the list is compiled
    // again: the count is read once.
    Advance one;
    // A default Advance encodes to one complete record, so a fresh reading of the file would give
    // 1. The expected 0 can only come from the count kept earlier.
    const Advance::Bytes bytes = one.Encoded();
    dir.Write("Data/Research.DAT", std::string(bytes.begin(), bytes.end()));
    EXPECT_EQ(AdvanceCount(), 0);
}

TEST(AdvanceCount, TheFirstCountOfARunReadsTheFile)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process, nothing read yet
    TempCurrentDir dir;
    Advance one;
    const Advance::Bytes bytes = one.Encoded();
    // Two records, so that the expected count of 2 cannot be mistaken for the 0 of an absent file
    // or for an ordinary exit code of 1.
    dir.Write("Data/Research.DAT", std::string(bytes.begin(), bytes.end()) + std::string(bytes.begin(), bytes.end()));
    // The count leaves the child process as its exit code. _Exit runs no destructors, so the child
    // deletes its temporary directory itself first.
    EXPECT_EXIT(
        {
            const int count = AdvanceCount();
            std::filesystem::remove_all(std::filesystem::current_path());
            std::_Exit(count);
        },
        ::testing::ExitedWithCode(2), "");
}

TEST_F(ResearchFiles, RecompilesOnlyWhenTheListIsNewer)
{
    ScriptedCaller caller;
    EXPECT_EQ(CompileResearchList(), 0);  // neither file exists
    // Even a list dated 100 seconds back is compiled here, as there is no compiled file to compare
    // it with. The file written now is newer than the list, so the next call does nothing and
    // returns 0.
    WriteList("Food permanent 5 6 \"a\"\n", -100);
    EXPECT_EQ(CompileResearchList(), 1);
    EXPECT_EQ(CompileResearchList(), 0);  // unchanged
    // Dated ahead of the compiled file, so it is compiled again. The kept count has to follow,
    // from 1 to 2.
    WriteList("Food permanent 5 6 \"a\"\nOre permanent 5 6 \"b\"\n", 100);
    EXPECT_EQ(CompileResearchList(), 2);
    EXPECT_EQ(AdvanceCount(), 2);
}

// Changes only the number of food planets; their rates stay as Reset set them, which the expected
// values in the tests rely on.
Empire WithFood(int planets, int points)
{
    Empire e;
    e.Reset(0);
    e.Planets(kFood).count = planets;
    e.researchPoints = points;
    return e;
}

TEST_F(ResearchFiles, AdvancesRaiseRatesWhenAffordable)
{
    struct Case {
        const char* line;
        std::uint32_t seed;
        int points;
        int targetAfter;
        int currentAfter;
        int pointsAfter;
    };
    // Food starts at target 46, current 53; 20 food planets.
    const Case cases[] = {
        {"Food permanent 5 6 \"x\"", kAdvanceMade, 200, 51, 53, 80},
        {"Food temporary 30 6 \"x\"", kAdvanceMade, 120, 46, 83, 0},
        {"Food menu 30 6 \"x\"", kAdvanceMade, 200, 46, 53, 80},
        {"Food permanent 5 6 \"x\"", kAdvanceMade, 100, 46, 53, 100},       // 120 needed
        {"Food permanent 5 6 \"x\"", kSecondDrawFails, 200, 46, 53, 200},
        {"Food permanent 5 6 \"x\"", kMothershipYear, 200, 46, 53, 200},
    };
    for (const Case& c : cases) {
        ScriptedCaller caller;
        WriteList(std::string(c.line) + "\n", 0);
        // Without the compiled file of the previous case the list is compiled whatever its date,
        // so each case runs with its own single record.
        std::filesystem::remove("Data/Research.DAT");
        ASSERT_EQ(CompileResearchList(), 1);
        Empire e = WithFood(20, c.points);
        SeedRandom(c.seed);
        CaptureStream out;
        Research(e, out);
        EXPECT_EQ(e.Planets(kFood).targetRate, c.targetAfter) << c.line << c.seed;
        EXPECT_EQ(e.Planets(kFood).currentRate, c.currentAfter) << c.line << c.seed;
        EXPECT_EQ(e.researchPoints, c.pointsAfter) << c.line << c.seed;
        // The text appears exactly when points were spent, so an unchanged total must go with no
        // output.
        EXPECT_EQ(out.Text(), c.pointsAfter == c.points ? "" : "\nx\n") << c.line << c.seed;
    }
}

TEST_F(ResearchFiles, NoAdvanceWithoutAListOrPlanetsOfItsType)
{
    struct Case {
        const char* list;  // none when empty
        int food;
        int petroleum;
        bool made;
        int draws;
    };
    const Case cases[] = {
        // No list: rnd(3), then rnd(0), and nothing more.
        {"", 20, 5, false, 2},
        // No food planets: nothing to improve, and no third draw.
        {"Food permanent 5 6 \"x\"\n", 0, 0, false, 2},
        // One food planet is enough.
        {"Food permanent 5 6 \"x\"\n", 1, 0, true, 3},
    };
    for (const Case& c : cases) {
        ScriptedCaller caller;
        std::filesystem::remove("Data/Research.DAT");
        // The case without a list never compiles, so the count has to be dropped by hand, or an
        // earlier one could still be in use.
        ForgetAdvanceCount();
        if (*c.list != '\0') {
            WriteList(c.list, 0);
            ASSERT_EQ(CompileResearchList(), 1);
        }
        Empire e = WithFood(c.food, 200);
        e.Planets(kPetroleum).count = c.petroleum;
        const Empire before = e;
        SeedRandom(kAdvanceMade);
        CaptureStream out;
        Research(e, out);
        EXPECT_EQ(e.Planets(kFood).targetRate, c.made ? 51 : 46) << c.list << c.food;
        EXPECT_EQ(out.Text(), c.made ? "\nx\n" : "") << c.list << c.food;
        if (!c.made) {
            EXPECT_EQ(e, before) << c.list << c.food;
        }
        // A second generator with the same seed is moved on by the expected number of draws. Equal
        // states then mean that Research drew exactly that often; an extra or a left-out draw
        // would shift every later random event of the game.
        Random check(kAdvanceMade);
        for (int i = 0; i < c.draws; ++i) {
            check.Draw();
        }
        EXPECT_EQ(GameRandom().State(), check.State()) << c.list << c.food;
    }
}

TEST_F(ResearchFiles, ATemporaryAdvanceDriftsBack)
{
    ScriptedCaller caller;
    WriteList("Food temporary 30 1 \"x\"\n", 0);
    ASSERT_EQ(CompileResearchList(), 1);
    Empire e = WithFood(20, 500);
    SeedRandom(kAdvanceMade);
    CaptureStream out;
    Research(e, out);
    ASSERT_EQ(e.Planets(kFood).currentRate, 83);
    // Only the current rate was raised, so the target of 46 pulls it back. The integer division
    // drops the fraction: -37 / 30 is -1, and 83 becomes 82.
    e.DriftPlanetRates();
    EXPECT_EQ(e.Planets(kFood).currentRate, 82);  // (46 - 83) / 30 = -1
}

TEST_F(ResearchFiles, AnAdvanceOfABadTypeIsLogged)
{
    ScriptedCaller caller;
    Advance bad;
    // No planet type has this number. The record is written straight to the compiled file, because
    // the list names its types and the parser refuses names it does not find.
    bad.planetType = 12;
    const Advance::Bytes bytes = bad.Encoded();
    dir.Write("Data/Research.DAT", std::string(bytes.begin(), bytes.end()));
    Empire e = WithFood(20, 500);
    const Empire before = e;
    SeedRandom(kAdvanceMade);
    CaptureStream out;
    Research(e, out);
    EXPECT_EQ(e, before);
    EXPECT_NE(dir.Read("SYSOP.LOG").find(":  R.index( 0 ) in random() is 12/1."), std::string::npos)
        << dir.Read("SYSOP.LOG");
}

TEST(Mothership, ComesOnceAtTenThousandPoints)
{
    TempCurrentDir dir;
    ForgetAdvanceCount();
    // The last total that is too small and the first that is enough. The ship takes no points, so
    // the total is the same afterwards in both cases.
    for (int points : {9999, 10000}) {
        Empire e = WithFood(20, points);
        SeedRandom(kMothershipYear);
        CaptureStream out;
        Research(e, out);
        const bool built = points == 10000;
        EXPECT_EQ((e.weaponFlags & kWeaponMothership) != 0, built);
        EXPECT_EQ(e.researchPoints, points);
        EXPECT_EQ(out.Text(), built ? "Your research planets develop a Mothership carrier capable of carrying "
                                      "100,000 fighters into battle.\n"
                                    : "");
        if (built) {
            EXPECT_EQ(e.weaponFlags, 0x08);  // bit 3 of the stored word
            EXPECT_EQ(out.sent.find("\x1b[1;33mYour research planets"), 0u) << out.sent;  // colour 14
        }
        // The same seed gives the same kind of year again. The second call stays silent for two
        // reasons: at 9999 the points still fall short, and at 10,000 the empire already has the
        // ship.
        SeedRandom(kMothershipYear);
        CaptureStream again;
        Research(e, again);
        EXPECT_EQ(again.Text(), "");
    }
    // A first draw of 3 is rnd(3) = 0: a year for an advance, not the ship.
    Empire e = WithFood(20, 10'000);
    GameRandom().Seed(SeedForNextDraw(3));
    CaptureStream out;
    Research(e, out);
    EXPECT_EQ(e.weaponFlags, 0);
}

TEST(AdvanceText, ColourCodes)
{
    CaptureStream out;
    WriteAdvanceText(out, "^\\0EGold^\\1aplain^\\e4red^\\");
    EXPECT_EQ(out.Text(), "Gold^\\1aplainred^\\");
    EXPECT_EQ(out.WantedColor(), ColorPair(4, 6));
    CaptureStream keep;
    // Starts on background 2, because on black a 0 that keeps the background could not be told
    // from one that sets it to black.
    keep.Color(ColorPair(7, 2));
    WriteAdvanceText(keep, "^\\0Cx");
    EXPECT_EQ(keep.WantedColor(), ColorPair(12, 2));  // the background kept

    struct Case {
        const char* text;
        const char* shown;
        ColorPair color;
    };
    const Case cases[] = {
        {"^\\09x", "x", ColorPair(9, 0)},        // 9 is a digit
        {"^\\0Ax", "x", ColorPair(10, 0)},       // A and F are hex digits
        {"^\\0Fx", "x", ColorPair(15, 0)},
        {"^\\00x", "x", ColorPair(0, 0)},        // foreground 0 is black
        {"^\\a1x", "x", ColorPair(1, 2)},                      // background a is A: 10 & 7
        {"^\\7Fx", "x", ColorPair(15, 7)},
        {"x^\\1E", "x", ColorPair(14, 1)},                     // a code at the very end
        {"^\\1E^\\2Ax", "x", ColorPair(10, 2)},               // two codes in a row
        {"^\\G1x", "^\\G1x", ColorPair(7, 0)},                // not codes: shown as they are
        {"^x1E", "^x1E", ColorPair(7, 0)},
        {"x\\1E", "x\\1E", ColorPair(7, 0)},
    };
    for (const Case& c : cases) {
        CaptureStream one;
        // A known starting colour: the strings that are not codes must leave it at 7 on 0, and a
        // background digit of 0 keeps that 0.
        one.Color(ColorPair(7, 0));
        WriteAdvanceText(one, c.text);
        EXPECT_EQ(one.Text(), c.shown) << c.text;
        EXPECT_EQ(one.WantedColor(), c.color) << c.text;
    }
}

} // namespace
} // namespace qel
