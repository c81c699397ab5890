/*
 * Prints newspapers from chosen moods and random seeds and checks the text that lands in today's
 * news file, together with the mood each paper leaves for the next. A test fills in its own galaxy
 * record and empire table, prints through the fixture, and reads the file back either as plain
 * items or raw, where colour codes matter. Since a seed settles the draws, a single seed can be
 * held to an exact text, while sweeps over hundreds of seeds check what may appear at all.
 * Printing has to come before reading, because each print empties the news first.
 */
#include "maintenance/newspaper.h"

#include <gtest/gtest.h>
#include <set>
#include <sstream>

#include "maintenance_fixture.h"
#include "terminal/random.h"

namespace qel {
namespace {

// The records printed from are members of the fixture, not the loaded galaxy. They keep their
// masters and empires from one print to the next within a test, and start fresh in each test
// because GoogleTest builds a new fixture object for it.
class Newspaper : public test::MaintenanceGame {
protected:
    // Prints the paper of `mood` and gives back the mood it leaves.
    int Print(int mood, std::uint32_t seed)
    {
        // Empties the file so that the items read back afterwards belong to this paper alone.
        ClearTodaysNews();
        SeedRandom(seed);
        // Set on every call because printing may change it: a paper that hands over leaves another
        // mood behind, which would otherwise carry into the next seed.
        galaxy.newspaperMood = static_cast<std::int16_t>(mood);
        PrintNewspaper(galaxy, empires);
        return galaxy.newspaperMood;
    }
    // A paper without stories gives an empty list. Leading blanks of an item are kept, so the
    // second line of the heir story still begins with its five blanks.
    std::vector<std::string> Items() const
    {
        std::vector<std::string> items;
        std::istringstream in(TodaysItems());
        for (std::string line; std::getline(in, line);)
            items.push_back(line);
        return items;
    }
    GalaxyRecord galaxy;
    EmpireTable empires;
};

// Built from the same character that NewsItems looks for when it skips rules, so the line under a
// masthead is not counted as an item.
const std::string kRule(75, static_cast<char>(196));

// `text` is `before`, a number from 1 to `highest` without leading zeros,
// `letters` upper-case letters and `after`.
bool Numbered(const std::string& text, const std::string& before, int highest, int letters, const std::string& after)
{
    // The length test keeps the two fixed parts from overlapping. It also stands before the second
    // compare and the subtraction below, whose unsigned results would wrap round on a text that is
    // too short.
    if (text.compare(0, before.size(), before) != 0 || text.size() < before.size() + after.size() ||
        text.compare(text.size() - after.size(), after.size(), after) != 0)
        return false;
    std::string middle = text.substr(before.size(), text.size() - before.size() - after.size());
    // At least one digit must remain beside the letters; this also makes the cut below and the
    // look at the first character valid.
    if (middle.size() < static_cast<std::size_t>(letters) + 1)
        return false;
    // With one letter, "4012G" splits into the tail "G" and the digits "4012"; with none, the tail
    // is empty and the middle stays whole.
    const std::string tail = middle.substr(middle.size() - static_cast<std::size_t>(letters));
    middle.resize(middle.size() - tail.size());
    for (char c : tail)
        if (c < 'A' || c > 'Z')
            return false;
    // Limiting the text to four plain digits means the conversion below can neither throw nor
    // overflow. Refusing a leading zero rules out 0 itself as well.
    if (middle.front() == '0' || middle.find_first_not_of("0123456789") != std::string::npos || middle.size() > 4)
        return false;
    const int number = std::stoi(middle);
    // The upper bound still matters after the digit limit: "1000" has four digits but is too high
    // for a tollway, whose highest is 999.
    return number >= 1 && number <= highest;
}

// These two stories carry a drawn number, so they cannot stand in a list of fixed texts and are
// matched by pattern instead.
bool NumberedStory(const std::string& item)
{
    return Numbered(item, "Galactic tollway ", 999, 0,
                    "'s construction may disrupt Unkulian onyx grazing planets.") ||
           Numbered(item, "Science Station ", 9999, 1, " is being converted into a military outpost.");
}

TEST_F(Newspaper, EachPaperHasItsMasthead)
{
    const std::string date = DateTimeText(Today());
    struct Case {
        int mood;
        std::string masthead;
    };
    // Moods 2 and 3 have papers of their own; 0, 1 and 7 all expect the Star, so it also covers a
    // mood outside the range the hand-overs use.
    const Case cases[] = {
        {2, "   Farmer Bob's Guide to the Galaxy        Printed Annually\n" + kRule + "\n\n"},
        {3, "   Centurion Rahad's Galactic Times        " + date + "\n" + kRule + "\n\n"},
        {0, "   The Galactic Star                                         " + date + "\n" + std::string(75, '_') +
                "\n\n"},
        {1, "   The Galactic Star                                         " + date + "\n" + std::string(75, '_') +
                "\n\n"},
        {7, "   The Galactic Star                                         " + date + "\n" + std::string(75, '_') +
                "\n\n"},
    };
    for (const Case& c : cases) {
        (void)Print(c.mood, 1);
        // Only the start is compared, because the stories that follow depend on the seed.
        EXPECT_EQ(TodaysNews().substr(0, c.masthead.size()), c.masthead) << "mood " << c.mood;
    }
    // The colours stay in the file: the name, grey after it, the rule's own.
    (void)Print(2, 1);
    // Read raw, as TodaysNews would drop the colour codes and turn CR LF into LF.
    const std::string stored = test::NewsWithoutDates(game.Read("NEWS/NEWS0.MSG"));
    const std::string heading = "^\\0E   Farmer Bob's Guide to the Galaxy        ^\\07Printed Annually\r\n";
    EXPECT_EQ(stored.substr(0, heading.size()), heading);
    // Five characters: the four of the colour code and the first one of the rule.
    EXPECT_EQ(stored.substr(heading.size(), 5), "^\\0C" + kRule.substr(0, 1));
    // The Times' name in yellow and its rule light green; the Star's name
    // light cyan and its rule light blue.
    const std::pair<int, std::pair<std::string, std::string>> colours[] = {
        {3, {"^\\0E   Centurion Rahad's", "^\\0A"}}, {0, {"^\\0B   The Galactic Star", "^\\09"}}};
    for (const auto& [mood, codes] : colours) {
        (void)Print(mood, 1);
        const std::string news = test::NewsWithoutDates(game.Read("NEWS/NEWS0.MSG"));
        EXPECT_EQ(news.substr(0, codes.first.size()), codes.first) << "mood " << mood;
        // Skips the CR LF that ends the name's line and takes the four characters of the colour
        // code that opens the rule.
        EXPECT_EQ(news.substr(news.find("\r\n") + 2, 4), codes.second) << "mood " << mood;
    }
}

TEST_F(Newspaper, StoriesComeByChanceAndAPaperMayHandOver)
{
    test::Settle(empires, 3, "Land Baron");
    galaxy.planetMaster = 3;  // no Solar or Weapons Master today
    // One set serves all three papers. The heir story is printed as two items, so each half has
    // its own entry.
    const std::set<std::string> fixed = {
        "It looks like a good year for crops.",
        "The space storm passing through this part of the galaxy may lead to crop failures!",
        "Eat your broccoli!",
        "This year will be great for Arcadian sheep farmers.",
        "Overpopulation of Regalian Redfoxes may lead to lower fur prices.",
        "No news is good gnus.",
        "The Yip have been improving their weapon systems, much to the dismay of the Galactic Coordinator.",
        "Military hardware prices may go up as skirmishes in the inner Antarean sector heat up.",
        "Land Baron appears to be a good military target.",
        "All is quiet, unfortunately.",
        "The Galactic Coordinator steals Reko's car!",
        "Covert agents kidnap Reko's daughter!",
        "Rumors spread that Emperor Reko has picked Hollis Varne",
        "     as heir to his throne!",
        "Mael Corrick denounces the use of free trade agreements.",
        "A band of pirates terrorizes the galaxy, news at 11.",
        "Bank managers complain as the number of loans has taken a sharp turn downwards.",
        "Lottery officials were found 'fixing' the numbers!",
        "Rumors are that investments are a good buy.",
    };
    struct Paper {
        int mood;
        int handsOverTo;
        const char* handOver;
    };
    const Paper papers[] = {
        {2, 3, "Centurion Rahad has come out of retirement to take over this news agency."},
        {3, 1, "Centurion Rahad is considering retiring!"},
        {0, 2, "The Galactic Star is on the verge of bankrupcy.  Can another newspaper take over?"},
    };
    int numbered = 0;
    for (const Paper& paper : papers) {
        int quiet = 0;
        int handedOver = 0;
        for (std::uint32_t seed = 1; seed <= 200; ++seed) {
            const int next = Print(paper.mood, seed);
            const std::vector<std::string> items = Items();
            quiet += items.empty() ? 1 : 0;
            // A hand-over is looked for only as the last item, after any stories.
            const bool announced = !items.empty() && items.back() == paper.handOver;
            // The mood may change only together with the announcement, and must change when it is
            // made.
            EXPECT_EQ(next, announced ? paper.handsOverTo : paper.mood) << "seed " << seed;
            handedOver += announced ? 1 : 0;
            // Leaves out the announcement: with three items of which the last is a hand-over, only
            // 0 and 1 are checked. Adding on the left instead of subtracting from the size keeps
            // an empty list from wrapping round.
            for (std::size_t i = 0; i + (announced ? 1 : 0) < items.size(); ++i) {
                numbered += NumberedStory(items[i]) ? 1 : 0;
                EXPECT_TRUE(fixed.count(items[i]) == 1 || NumberedStory(items[i]))
                    << "mood " << paper.mood << ", seed " << seed << ": " << items[i];
            }
        }
        EXPECT_GT(quiet, 0) << "mood " << paper.mood;
        EXPECT_GT(handedOver, 0) << "mood " << paper.mood;
        // Fewer than 50 of 200 seeds, so a hand-over stays rarer than one paper in four.
        EXPECT_LT(handedOver, 50) << "mood " << paper.mood;
    }
    EXPECT_GT(numbered, 1) << "the tollway and the science station";
}

// Each story and hand-over is decided by its own draw, a fresh number
// modulo n each time. The seeds' stories were worked from the generator's
// rule (s = s x 22,695,477 + 1, the top bit cleared) through the papers'
// rules; together they tell every chance and every pick apart. The Planet
// Master sits in slot 0, which is a master like any other.
TEST_F(Newspaper, EachSeedPrintsItsOwnStories)
{
    test::Settle(empires, 1, "Sun King");
    test::Settle(empires, 0, "Land Baron");
    test::Settle(empires, 4, "Iron Fist");
    galaxy.solarMaster = 1;
    galaxy.planetMaster = 0;
    galaxy.weaponsMaster = 4;
    const std::string crops = "It looks like a good year for crops.\n";
    const std::string storm = "The space storm passing through this part of the galaxy may lead to crop failures!\n";
    struct Case {
        int mood;
        std::uint32_t seed;
        std::string items;
        int next;
    };
    // The items are the paper's whole text, so an extra or missing story fails too. Seed 2897
    // gives two stories and then a hand-over, leaving mood 1, which prints under the Star's
    // masthead.
    const Case cases[] = {
        {2, 1121, crops + "Galactic tollway 258's construction may disrupt Unkulian onyx grazing planets.\n", 2},
        {2, 250, storm + "Overpopulation of Regalian Redfoxes may lead to lower fur prices.\n", 2},
        {2, 13, "Centurion Rahad has come out of retirement to take over this news agency.\n", 3},
        {2, 208, storm + "This year will be great for Arcadian sheep farmers.\n", 2},
        {3, 1472,
         "Science Station 4012G is being converted into a military outpost.\n"
         "Computer psychohistory models predict that Sun King can be defeated by a united offense.\n",
         3},
        {3, 2897,
         "The Yip have been improving their weapon systems, much to the dismay of the Galactic Coordinator.\n"
         "Iron Fist would be a strong opponent.\nCenturion Rahad is considering retiring!\n",
         1},
        {3, 21, "Land Baron appears to be a good military target.\n", 3},
        {0, 1457,
         "Rumors spread that Emperor Reko has picked Hollis Varne\n     as heir to his throne!\n"
         "Rumors are that investments are a good buy.\n",
         0},
        {0, 195,
         "Mael Corrick denounces the use of free trade agreements.\n"
         "The Galactic Star is on the verge of bankrupcy.  Can another newspaper take over?\n",
         2},
        {0, 1205, "The Galactic Coordinator steals Reko's car!\nLottery officials were found 'fixing' the numbers!\n", 0},
        {0, 16, "A band of pirates terrorizes the galaxy, news at 11.\n", 0},
        {0, 26, "Bank managers complain as the number of loans has taken a sharp turn downwards.\n", 0},
        {0, 7, "Covert agents kidnap Reko's daughter!\n", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Print(c.mood, c.seed), c.next) << "mood " << c.mood << ", seed " << c.seed;
        EXPECT_EQ(TodaysItems(), c.items) << "mood " << c.mood << ", seed " << c.seed;
    }
    (void)Print(3, 21);
    // Seed 21 is the one above that prints the Planet Master's story; the raw file is searched
    // because the items have lost their colours.
    EXPECT_NE(game.Read("NEWS/NEWS0.MSG").find("^\\0FLand Baron^\\07 appears"), std::string::npos)
        << "the master's name in white";
}

TEST_F(Newspaper, AMissingMasterMakesNoStory)
{
    // Without masters the Times' stories about them are left out; with
    // them each is told about its own master.
    std::set<std::string> withMasters;
    // The pass without masters has to come first, since empires settled in the second stay in the
    // table.
    for (bool masters : {false, true}) {
        if (masters) {
            test::Settle(empires, 1, "Sun King");
            test::Settle(empires, 2, "Land Baron");
            test::Settle(empires, 4, "Iron Fist");
        }
        galaxy.solarMaster = masters ? 1 : -1;
        // Tries both ways of having no master: -1 for no slot, and a slot number whose empire does
        // not exist.
        galaxy.planetMaster = masters ? 2 : 5;  // slot 5 is not in use
        galaxy.weaponsMaster = masters ? 4 : -1;
        for (std::uint32_t seed = 1; seed <= 300; ++seed) {
            (void)Print(3, seed);
            for (const std::string& item : Items()) {
                // Two of the master stories open with the ruler's name, so printing one without a
                // name would leave a blank in front. This suits the Times only; the Star's heir
                // story has an item that begins with blanks.
                EXPECT_NE(item.front(), ' ') << item;
                if (masters)
                    withMasters.insert(item);
            }
        }
    }
    // A set holds a text once however often it was printed, so 1 means the story came up for at
    // least one of the 300 seeds.
    EXPECT_EQ(withMasters.count("Land Baron appears to be a good military target."), 1u);
    EXPECT_EQ(withMasters.count("Iron Fist would be a strong opponent."), 1u);
    EXPECT_EQ(withMasters.count("Computer psychohistory models predict that Sun King can be defeated by a united "
                                "offense."),
              1u);
}

} // namespace
} // namespace qel
