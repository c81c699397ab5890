// The exact text of the quantity list and the production and population
// reports.
#include <gtest/gtest.h>

#include "capture_stream.h"
#include "empire/coordinator_aid.h"
#include "empire/event_lines.h"
#include "empire/population.h"
#include "empire/production.h"
#include "empire/quantity_list.h"
#include "terminal/random.h"

namespace qel {
namespace {

using test::CaptureStream;

// Writes into a fresh stream on each call, so no text runs into the next. Text() has the words
// without colour codes; the tests that care about colour look at `sent`, the bytes with their
// escape codes.
std::string ListText(const QuantityList& list)
{
    CaptureStream out;
    out << list;
    return out.Text();
}

TEST(QuantityList, Texts)
{
    struct Item {
        std::int64_t count;
        const char* noun;
    };
    struct Case {
        std::vector<Item> items;
        const char* text;
    };
    // Zeros drop out before the list is joined: 5 soldiers, 0 carriers and 1 fighter read as a
    // list of two, with "and" but no comma. From three items on there are commas, with one before
    // "and" too. A count of 1 keeps the noun singular, while -2 takes the plural.
    const Case cases[] = {
        {{}, "nothing"},
        {{{0, "soldier"}}, "nothing"},
        {{{5, "soldier"}}, "5 soldiers"},
        {{{1, "fighter"}}, "1 fighter"},
        {{{5, "soldier"}, {1, "fighter"}}, "5 soldiers and 1 fighter"},
        {{{5, "soldier"}, {0, "carrier"}, {1, "fighter"}}, "5 soldiers and 1 fighter"},
        {{{5, "soldier"}, {2, "fighter"}, {300, "credit"}}, "5 soldiers, 2 fighters, and 300 credits"},
        {{{1, "general"}, {1, "carrier"}, {1, "heavy cruiser"}, {12'345, "credit"}},
         "1 general, 1 carrier, 1 heavy cruiser, and 12,345 credits"},
        {{{-2, "credit"}}, "-2 credits"},
    };
    for (const Case& c : cases) {
        // A new list for each case, or the items of the earlier cases would still be in it.
        QuantityList list;
        for (const Item& item : c.items) {
            list.Add(item.count, item.noun);
        }
        EXPECT_EQ(ListText(list), c.text);
    }
}

TEST(QuantityList, OptionsAndCapacity)
{
    // Keep lets a zero into the list, Leave writes the noun as it was given, hence "4 fighter",
    // and the ColorPair replaces the light cyan that counts have by default.
    QuantityList kept({QuantityList::Zeros::Keep, QuantityList::Plurals::Leave, ColorPair{13}});
    EXPECT_TRUE(kept.Add(0, "soldier"));
    EXPECT_TRUE(kept.Add(4, "fighter"));
    CaptureStream out;
    out << kept;
    EXPECT_EQ(out.Text(), "0 soldier and 4 fighter");
    // Looked up in `sent`, since Text() has no escape codes. Colour 13 is 8 + 5: the 8 becomes the
    // bold 1 and the 5, magenta, becomes 35.
    EXPECT_NE(out.sent.find("\x1b[1;35m0"), std::string::npos) << out.sent;  // colour 13

    QuantityList full;
    EXPECT_TRUE(full.Empty());
    EXPECT_FALSE(full.Add(0, "x"));  // a zero is left out: still empty
    EXPECT_TRUE(full.Empty());
    for (int i = 0; i < 32; ++i) {  // up to 32 items
        // Add tells by its result whether the item went in. ASSERT ends the test at the first
        // refusal, because the checks after the loop rely on a list that is exactly full.
        ASSERT_TRUE(full.Add(1, "x")) << i;
        EXPECT_FALSE(full.Empty());
    }
    // The 33rd item is refused and the list stays as it was. The search for 'y' can show this
    // because neither "1 x" nor "and" contains that letter.
    EXPECT_FALSE(full.Add(1, "y"));
    EXPECT_EQ(full.Size(), 32);
    EXPECT_EQ(ListText(full).find('y'), std::string::npos);
}

// The list takes note of the stream's colour, writes the count in its own and puts the first one
// back before the noun. Both colours are bright, so the switches send only 36 and 32, with no
// second 1. The "!" is a separate statement, to show that the old colour still holds after the
// list is done.
TEST(QuantityList, CountsInTheNumberColourAndTheRestAsBefore)
{
    QuantityList list;
    list.Add(5, "soldier");
    CaptureStream out;
    out << ColorPair{10, 0} << "You get " << list;
    out << "!";
    // Light cyan for the count, then back to light green.
    EXPECT_EQ(out.sent, "\x1b[1;32mYou get \x1b[36m5\x1b[32m soldiers!");
}

// Starts from what Reset(0) sets up, so planet types not replaced here, such as food and tourism,
// keep their starting counts. Those counts matter to the report, because some of its lines appear
// for a type that has planets even when it earned nothing.
Empire KnownEmpire()
{
    Empire e;
    e.Reset(0);
    e.planets[kSupply] = {5, 20, 20};
    e.planets[kPetroleum] = {2, 1900, 1900};
    e.planets[kAntipollution] = {1, 10, 10};
    e.pollution = 120;
    return e;
}

TEST(ProductionReport, KnownEmpire)
{
    Empire e = KnownEmpire();
    ProductionResult r;
    // The result is filled in by hand instead of by ProductionStep, so the wording is tested apart
    // from the arithmetic and from any random draw.
    r.foodGrown = 41;
    r.soldiersBuilt = 20;
    r.fightersBuilt = 15;
    r.stationsBuilt = 11;
    r.cruisersBuilt = 1;
    r.carriersBuilt = 1;
    r.generalsBuilt = 1;
    r.supplyCredits = 1400;
    r.oreIncome = 22'946;
    r.tourismIncome = 27'063;
    r.urbanIncome = 618;
    r.petroleumIncome = 3800;
    // The report gives one net figure: 2 released less 10 removed is -8, shown as 8 exatons
    // removed.
    r.pollutionReleased = 2;
    r.pollutionRemoved = 10;
    r.taxIncome = 2760;
    CaptureStream out;
    // Numbers get a comma from five digits on, so 1400 and 3800 stay plain while 22,946 does not.
    // Supply goods have a fixed order of their own, with generals before carriers, and the tax
    // line has a blank line before it.
    ReportProduction(e, r, out);
    EXPECT_EQ(out.Text(),
              "41 megatons of food grown.\n"
              "Your supply planets produce 20 soldiers, 15 fighters, 11 defense stations, 1 heavy cruiser, "
              "1 general, 1 carrier, and 1400 credits.\n"
              "22,946 credits worth of ore has been mined.\n"
              "27,063 credits have been earned from tourist attractions.\n"
              "618 credits were collected as trade taxes on urban planets.\n"
              "3800 credits have been earned from petroleum pumping.\n"
              "8 exatons of pollutants have been removed from the galactic atmosphere.\n"
              "\n"
              "You collect 2760 credits in taxes.\n");
}

TEST(ProductionReport, PoorYearAndMissingPlanets)
{
    Empire e;
    e.Reset(0);
    // Urban planets have to go, since even one that earns nothing gets a "0 credits" line. The
    // tourism planets from Reset stay, and with no income they bring up the sentence about poor
    // conditions.
    e.planets[kOre].count = 0;
    e.planets[kUrban].count = 0;
    ProductionResult r;  // nothing at all came in
    r.pollutionReleased = 3;
    CaptureStream out;
    ReportProduction(e, r, out);
    EXPECT_EQ(out.Text(),
              "NO megatons of food were grown, due to excessive pollution.\n"
              "NO credits have been earned from tourist attractions,\n"
              "   possibly due to the poor conditions in your empire.\n"
              "3 exatons of pollutants have been released into the galactic atmosphere.\n");

    Empire none;
    none.Reset(0);
    // With no planets of any type and an all-zero result, even the "NO megatons" and "NO credits"
    // sentences are left out, and no stray blank line remains.
    for (PlanetEntry& entry : none.planets) {
        entry.count = 0;
    }
    CaptureStream quiet;
    ReportProduction(none, ProductionResult{}, quiet);
    EXPECT_EQ(quiet.Text(), "");
}

TEST(ProductionReport, EachLineOnItsCondition)
{
    struct Case {
        const char* what;
        PlanetType type;
        std::int32_t planets;
        // Sets the one field a case is about on a zeroed result. The lambdas capture nothing, so
        // they convert to this plain function pointer.
        void (*result)(ProductionResult&);
        const char* text;
    };
    // Income of 1 is enough for a line, whether or not there are planets of that type. Without
    // income, a single tourism or urban planet is enough. The unit is not made singular here,
    // unlike in the quantity list: "1 megatons" is the expected text.
    const Case cases[] = {
        {"a megaton grown", kFood, 1, [](ProductionResult& r) { r.foodGrown = 1; }, "1 megatons of food grown.\n"},
        {"food without food planets", kFood, 0, [](ProductionResult& r) { r.foodGrown = 1; },
         "1 megatons of food grown.\n"},
        {"one tourism planet earning nothing", kTourism, 1, [](ProductionResult&) {},
         "NO credits have been earned from tourist attractions,\n"
         "   possibly due to the poor conditions in your empire.\n"},
        {"one credit from tourists", kTourism, 1, [](ProductionResult& r) { r.tourismIncome = 1; },
         "1 credits have been earned from tourist attractions.\n"},
        {"tourists without tourism planets", kTourism, 0, [](ProductionResult& r) { r.tourismIncome = 1; },
         "1 credits have been earned from tourist attractions.\n"},
        {"one urban planet earning nothing", kUrban, 1, [](ProductionResult&) {},
         "0 credits were collected as trade taxes on urban planets.\n"},
        {"ore without ore planets", kOre, 0, [](ProductionResult& r) { r.oreIncome = 1; },
         "1 credits worth of ore has been mined.\n"},
        {"one exaton released", kFood, 0, [](ProductionResult& r) { r.pollutionReleased = 1; },
         "1 exatons of pollutants have been released into the galactic atmosphere.\n"},
        {"one exaton removed", kFood, 0, [](ProductionResult& r) { r.pollutionRemoved = 1; },
         "1 exatons of pollutants have been removed from the galactic atmosphere.\n"},
        {"one credit in taxes", kFood, 0, [](ProductionResult& r) { r.taxIncome = 1; },
         "\nYou collect 1 credits in taxes.\n"},
    };
    for (const Case& c : cases) {
        Empire e;
        e.Reset(0);
        // Clears the planets that Reset handed out; otherwise the starting food and tourism
        // planets would add their own lines to every case.
        e.planets = {};
        e.planets[static_cast<std::size_t>(c.type)].count = c.planets;
        ProductionResult r;
        c.result(r);
        CaptureStream out;
        ReportProduction(e, r, out);
        EXPECT_EQ(out.Text(), c.text) << c.what;
    }
}

TEST(ProductionReport, StepProducesAndReports)
{
    Empire e;
    e.Reset(0);
    GalaxyEconomy galaxy;
    // A fixed seed, set just before the step, makes whatever it draws repeat from run to run. The
    // same ore income must then appear both in the returned result and in the text.
    SeedRandom(12345);
    CaptureStream out;
    const ProductionResult r = ProductionStep(e, galaxy, out);
    EXPECT_EQ(r.oreIncome, 22'946);
    EXPECT_NE(out.Text().find("22,946 credits worth of ore has been mined.\n"), std::string::npos) << out.Text();
}

TEST(PopulationReport, Lines)
{
    const std::string rule(75, kHorizontalLine);
    PopulationChange c;
    c.births = 35;
    c.deaths = 54;
    // These deaths are part of the 54 and are not taken off a second time: 35 - 54 + 54 - 43 = -8.
    c.pollutionDeaths = 17;
    c.immigration = 54;
    c.emigration = 43;
    CaptureStream out;
    ReportPopulation(c, out);
    EXPECT_EQ(out.Text(), rule + "\n"
                          "35 million people were born in your empire.\n"
                          "54 million citizens die, including 17 million from galactic pollution.\n"
                          "54 million people immigrate to your empire.\n"
                          "43 million citizens emigrate from your empire.\n"
                          "A net population change of -8 million people.\n" + rule + "\n");

    PopulationChange loved;
    loved.births = 15;
    loved.immigration = 50;
    // The flag adds its sentence and a blank line above the figures. Deaths and emigration are 0,
    // so their lines drop out, and a gain is written with its plus sign: 15 + 50 = +65.
    loved.loved = true;
    CaptureStream happy;
    ReportPopulation(loved, happy);
    EXPECT_EQ(happy.Text(), rule + "\n"
                            "Your people love thee and hope you rule forever!\n\n"
                            "15 million people were born in your empire.\n"
                            "50 million people immigrate to your empire.\n"
                            "A net population change of +65 million people.\n" + rule + "\n");

    // With nothing happening, only the net line is left between the rules, and 0 carries no sign.
    PopulationChange still;
    CaptureStream calm;
    ReportPopulation(still, calm);
    EXPECT_EQ(calm.Text(), rule + "\nA net population change of 0 million people.\n" + rule + "\n");
}

TEST(PopulationReport, OneMillionIsShownToo)
{
    struct Case {
        PopulationChange change;
        const char* lines;
    };
    // Each count is at 1, the smallest that gets a line. The nets are 1 - 1 + 1 = +1 and -1 - 1 =
    // -2. Designated initializers must follow the order in which the members are declared; members
    // not named keep their defaults.
    const Case cases[] = {
        {{.births = 1, .deaths = 1, .immigration = 1},
         "1 million people were born in your empire.\n"
         "1 million citizens die.\n"
         "1 million people immigrate to your empire.\n"
         "A net population change of +1 million people.\n"},
        {{.deaths = 1, .pollutionDeaths = 1, .emigration = 1},
         "1 million citizens die, including 1 million from galactic pollution.\n"
         "1 million citizens emigrate from your empire.\n"
         "A net population change of -2 million people.\n"},
    };
    const std::string rule(75, kHorizontalLine);
    for (const Case& c : cases) {
        CaptureStream out;
        ReportPopulation(c.change, out);
        EXPECT_EQ(out.Text(), rule + "\n" + c.lines + rule + "\n");
    }
}

TEST(EventLines, MarkersAreByte254InBlueOrGreen)
{
    // Colour 1 (blue, ANSI 34) for bad news, 2 (green, ANSI 32) for good;
    // the text after the marker goes back to the normal grey.
    CaptureStream bad;
    // The marker function hands back the stream, so the text can be chained on. In the expected
    // string the space after \xfe also ends the hex escape; a letter from a to f there would be
    // read as part of it.
    BadMarker(bad) << "x";
    EXPECT_EQ(bad.sent, "\x1b[34m\xfe \x1b[0mx");
    CaptureStream good;
    GoodMarker(good) << "x";
    EXPECT_EQ(good.sent, "\x1b[32m\xfe \x1b[0mx");
}

TEST(EventLines, OneInNIsADrawOfZero)
{
    // rnd(5) of 20 is 0, of 21 is 1 and of 39 is 4.
    for (const auto& [draw, yes] : {std::pair{20, true}, std::pair{21, false}, std::pair{39, false}}) {
        // Seeded again on each pass, because OneIn uses up a draw and the next case would
        // otherwise see whatever number comes after it.
        GameRandom().Seed(SeedForNextDraw(draw));
        EXPECT_EQ(OneIn(5), yes) << draw;
    }
}

TEST(CoordinatorAidReport, OnlyWhenPaid)
{
    CaptureStream out;
    ReportCoordinatorAid(0, out);
    EXPECT_EQ(out.Text(), "");
    // Goes into the same stream as the call with 0, so the exact match also shows that the first
    // call left nothing behind.
    ReportCoordinatorAid(33'000, out);
    EXPECT_EQ(out.Text(), "You receive 33,000 credits from the Galactic Coordinator!\n");
}

} // namespace
} // namespace qel
