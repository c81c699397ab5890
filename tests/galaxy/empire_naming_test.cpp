#include "galaxy/empire_naming.h"

#include <gtest/gtest.h>

#include <string>

namespace qel {
namespace {

struct NamingCase {
    const char* name;
    NameVerdict verdict;
    int slot;
};

class EmpireNamingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int slot = 0; slot < kEmpireSlots; ++slot)
            empires[static_cast<std::size_t>(slot)].Reset(-1);
        Name(0, "Orion");
        Name(1, "Dark Star");
        Name(4, "Red Giant");
        Name(9, "Nebula");
        Name(12, "Nebulae");
    }
    void Name(int slot, const char* name)
    {
        Empire& e = empires[static_cast<std::size_t>(slot)];
        e.Reset(slot);
        e.SetName(name);
    }
    EmpireTable empires{};
};

TEST_F(EmpireNamingTest, JudgesNamesAgainstTheEmpiresInUse)
{
    const NamingCase cases[] = {
        {"", NameVerdict::Empty, -1},
        {"***ab", NameVerdict::Symbols, -1},        // L 2 < S 5 / 2, not "too short"
        {"#!@#ab1", NameVerdict::Symbols, -1},       // 3 of 7
        {"#!@ab1", NameVerdict::Acceptable, -1},     // 3 of 6: not fewer than half
        {"Z-9", NameVerdict::TooShort, -1},          // L 2, S 3: too few to be symbols
        {"a--", NameVerdict::TooShort, -1},          // L 1 < S 3 / 2, but S 3 is not above 3
        {"* * * a b", NameVerdict::Symbols, -1},     // blanks are not characters: L 2, S 5
        {"X   Y   Z", NameVerdict::Acceptable, -1},  // L 3, S 3: blanks count for neither
        {"ab", NameVerdict::TooShort, -1},
        {"a b", NameVerdict::TooShort, -1},
        {"\xC8\xC9\xCA\xCB", NameVerdict::Symbols, -1},  // high bytes are no letters
        {"Red", NameVerdict::Acceptable, -1},
        {"dark star", NameVerdict::SameName, 1},
        {"  Dark Star ", NameVerdict::SameName, 1},
        {"Dark  Star", NameVerdict::SameSpacing, 1},
        {"Darkstar", NameVerdict::Similar, 1},
        {"Red Giants", NameVerdict::Similar, 4},
        {"ORION", NameVerdict::SameName, 0},         // the first slot is graded too
        {"Nebula", NameVerdict::Similar, 12},        // the highest clashing slot decides
        {"Alpha Centauri", NameVerdict::Acceptable, -1},
    };
    for (const NamingCase& c : cases) {
        NameCheck check = CheckEmpireName(c.name, empires);
        EXPECT_EQ(check.verdict, c.verdict) << '"' << c.name << '"';
        EXPECT_EQ(check.slot, c.slot) << '"' << c.name << '"';
    }
}

TEST_F(EmpireNamingTest, AnEmptySlotNeverClashes)
{
    empires[1].Reset(-1);
    EXPECT_EQ(CheckEmpireName("Dark Star", empires).verdict, NameVerdict::Acceptable);
}

TEST_F(EmpireNamingTest, SettlingKeepsTheFirst31CharactersAndTheOwner)
{
    const std::string forty = "The Very Long Name Of A Great Empire Now";
    ASSERT_EQ(forty.size(), 40u);
    // Length alone does not fail the check: all 40 characters are accepted here, and the cut to
    // "The Very Long Name Of A Great E" comes with SettleEmpire.
    ASSERT_EQ(CheckEmpireName(forty, empires).verdict, NameVerdict::Acceptable);
    Empire& e = empires[3];
    e.Reset(3);
    SettleEmpire(e, forty, 7, 1);
    EXPECT_EQ(e.Name(), forty.substr(0, 31));
    EXPECT_EQ(e.playerNumber, 7);
    EXPECT_EQ(e.localOnly, 1);
    EXPECT_TRUE(e.InUse());
}

} // namespace
} // namespace qel
