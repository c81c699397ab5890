/*
 * Checks how an empire is found by a typed name: the set of slots that limits the search, the
 * letters that stand for slots, and the grade a name earns. Grades are first tested on plain
 * strings. The fixture then fills an array of empires, and BestMatches picks the best grade among
 * the slots an EmpireSet allows.
 */
#include <array>

#include <gtest/gtest.h>

#include "empire/empire.h"
#include "screens/empire_search.h"
#include "screens/empire_set.h"

namespace qel {
namespace {

TEST(EmpireSet, HoldsOnlyTheTwentyFiveSlots)
{
    EmpireSet set;
    set.Add(0);
    set.Add(24);
    // Bit 25 would fit in the 32-bit word and -1 is no valid shift count, so both have to be
    // refused by range.
    set.Add(25);
    set.Add(-1);
    EXPECT_EQ(set.Word(), (1u << 0) | (1u << 24));
    EXPECT_TRUE(set.Has(24));
    EXPECT_FALSE(set.Has(25));
    EXPECT_EQ(set.Count(), 2);
    set.Remove(0);
    EXPECT_FALSE(set.Has(0));
    set.Clear();
    EXPECT_TRUE(set.Empty());
    // A stored word with stray high bits still names only real slots.
    EXPECT_FALSE(EmpireSet(0xFE000000u).Has(25));
    EXPECT_EQ(EmpireSet(0xFE000000u).Count(), 0);
}

TEST(EmpireSet, LettersNameSlots)
{
    EXPECT_EQ(LetterSlot('a'), 0);
    EXPECT_EQ(LetterSlot('Y'), 24);
    EXPECT_EQ(LetterSlot('Z'), -1);
    EXPECT_EQ(LetterSlot('z'), -1);
    EXPECT_EQ(LetterSlot('1'), -1);
    EXPECT_EQ(SlotLetter(2), 'C');
}

TEST(MatchGrade, GradesByHowMuchNormalisingWasNeeded)
{
    struct Case {
        const char* search;
        const char* name;
        int grade;
    };
    // 1 is a match as typed, 2 ignores case and outer blanks, 3 also joins runs of blanks, 4 also
    // drops punctuation; 0 is no match.
    const Case cases[] = {
        {"Star", "Star Fleet", 1},
        {"star", "Star Fleet", 2},
        {" STAR  ", "Dark Star", 2},
        {"dark star", "Dark   Star", 3},
        {"star", "S.T.A.R.", 4},
        {"a-b", "xAB", 4},
        {"moon", "Star Fleet", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchGrade(c.search, c.name), c.grade) << c.search << " in " << c.name;
}

class BestMatchesTest : public ::testing::Test {
protected:
    void Name(int slot, const char* name)
    {
        empires[static_cast<std::size_t>(slot)].Reset(slot);
        empires[static_cast<std::size_t>(slot)].SetName(name);
    }
    std::array<Empire, kEmpireSlots> empires{};
};

TEST_F(BestMatchesTest, HigherGradeWinsOverAMatchAsTyped)
{
    Name(1, "Star Fleet");
    Name(4, "S.T.A.R.");
    // Slot 1 scores 2 and slot 4 scores 4; only holders of the highest grade are listed.
    const EmpireMatches matches = BestMatches("star", empires, EmpireSet::Of({1, 4}));
    EXPECT_EQ(matches.grade, 4);
    EXPECT_EQ(matches.slots, std::vector<int>{4});
}

TEST_F(BestMatchesTest, EqualGradesAreAllListedInSlotOrder)
{
    Name(7, "Dark Star");
    Name(2, "Star Fleet");
    const EmpireMatches matches = BestMatches("star", empires, EmpireSet::Of({2, 7}));
    EXPECT_EQ(matches.grade, 2);
    EXPECT_EQ(matches.slots, (std::vector<int>{2, 7}));
}

TEST_F(BestMatchesTest, EmpiresOutsideTheAllowedSetNeverMatch)
{
    Name(0, "Star Fleet");
    Name(3, "Moon Base");
    // Slot 0 would score 2 but is not allowed.
    EXPECT_EQ(BestMatches("star", empires, EmpireSet::Of({3})).grade, 0);
    EXPECT_TRUE(BestMatches("star", empires, EmpireSet::Of({3})).slots.empty());
}

TEST_F(BestMatchesTest, OccupiedAndProtectedSets)
{
    Name(0, "Alpha");
    Name(5, "Beta");
    Name(6, "Gamma");
    Name(7, "Delta");
    empires[5].year = -3;
    empires[0].year = 2;
    empires[6].year = 0;   // the first year of play: no longer protected
    empires[7].year = -1;  // the last year under protection
    // Slots 1 to 4 were never named, so they do not count as occupied.
    EXPECT_EQ(OccupiedEmpires(empires), EmpireSet::Of({0, 5, 6, 7}));
    EXPECT_EQ(ProtectedEmpires(empires), EmpireSet::Of({5, 7}));
}

} // namespace
} // namespace qel
