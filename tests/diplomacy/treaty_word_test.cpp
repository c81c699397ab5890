// The treaty word's fields, names and descriptions, and what attacks read.
#include <gtest/gtest.h>

#include "diplomacy/treaty_queries.h"
#include "diplomacy/treaty_word.h"

namespace qel {
namespace {

// From the lowest bit up, the word holds the days in 8 bits, the type in 5, the action in 5, the
// cruiser share in 7 and the soldier share in 7, which fills all 32. The cases try the lowest bit
// and the full range of the fields, then all of them together.
TEST(TreatyWord, FieldsPackAtTheirBits)
{
    struct Case {
        Treaty treaty;
        std::uint32_t word;
    };
    const Case cases[] = {
        {{0, 0, 0, 0, 0}, 0x00000000u},
        {{14, 0, 0, 0, 0}, 0x0000000Eu},
        {{255, 0, 0, 0, 0}, 0x000000FFu},
        {{0, 1, 0, 0, 0}, 0x00000100u},
        {{0, 31, 0, 0, 0}, 0x00001F00u},
        {{0, 0, 1, 0, 0}, 0x00002000u},
        {{0, 0, 4, 0, 0}, 0x00008000u},
        {{0, 0, 31, 0, 0}, 0x0003E000u},
        {{0, 0, 0, 1, 0}, 0x00040000u},
        {{0, 0, 0, 127, 0}, 0x01FC0000u},
        {{0, 0, 0, 0, 1}, 0x02000000u},
        {{0, 0, 0, 0, 127}, 0xFE000000u},
        {{5, 6, 3, 40, 40}, (5u) | (6u << 8) | (3u << 13) | (40u << 18) | (40u << 25)},
        {{255, 31, 31, 127, 127}, 0xFFFFFFFFu},
    };
    // Packing, unpacking and the single-field readers are checked against the same word, so a
    // shift changed in one of them shows up.
    for (const Case& c : cases) {
        EXPECT_EQ(c.treaty.Word(), c.word) << std::hex << c.word;
        EXPECT_EQ(Treaty::FromWord(c.word), c.treaty) << std::hex << c.word;
        EXPECT_EQ(TreatyTimeLeft(c.word), c.treaty.timeLeft);
        EXPECT_EQ(TreatyType(c.word), c.treaty.type);
        EXPECT_EQ(TreatyActionOf(c.word), c.treaty.action);
        EXPECT_EQ(TreatyCruiserPercent(c.word), c.treaty.cruiserPercent);
        EXPECT_EQ(TreatySoldierPercent(c.word), c.treaty.soldierPercent);
    }
}

// Each value is one past what its field can hold and would set the lowest bit of the next one. 256
// days would turn into type 1, type 32 into action 1 and 128% cruisers into 1% soldiers. The
// excess is masked off, leaving 0.
TEST(TreatyWord, OversizedFieldsDoNotSpillIntoTheirNeighbours)
{
    EXPECT_EQ((Treaty{256, 0, 0, 0, 0}.Word()), 0u);
    EXPECT_EQ((Treaty{0, 32, 0, 0, 0}.Word()), 0u);
    EXPECT_EQ((Treaty{0, 0, 0, 128, 0}.Word()), 0u);
}

TEST(TreatyWord, ActionIsReplacedAloneInTheWord)
{
    // Going from action 1 to 4 shows that the old bits are cleared first; merely adding the new
    // ones would give 5.
    const std::uint32_t word = Treaty{9, 6, 1, 40, 40}.Word();
    EXPECT_EQ(WithTreatyAction(word, 4), (Treaty{9, 6, 4, 40, 40}.Word()));
    EXPECT_EQ(WithTreatyAction(word, 0), (Treaty{9, 6, 0, 40, 40}.Word()));
}

TEST(TreatyWord, NamesDefaultsAndDescriptions)
{
    struct Case {
        int type;
        const char* name;
        TreatyShares shares;
        bool defense;
    };
    // The shares here are soldiers first, then cruisers, the reverse of Treaty. Type 7 counts as a
    // defense treaty although its defaults are 0. Types 8 and 31 have no meaning of their own, but
    // they fit the 5-bit field, so the lookups must cope with them.
    const Case cases[] = {
        {0, "No Relations", {0, 0}, false},
        {1, "Neutrality/Peace Treaty", {0, 0}, false},
        {2, "Free Trade Agreement", {0, 0}, false},
        {3, "Minor Alliance Pact", {20, 20}, true},
        {4, "Armed Defense Pact", {60, 0}, true},
        {5, "Cruiser Protection Plan", {0, 60}, true},
        {6, "Total Defense Pact", {40, 40}, true},
        {7, "Custom Treaty", {0, 0}, true},
        {8, "#<unknown-treaty-type>", {0, 0}, false},
        {31, "#<unknown-treaty-type>", {0, 0}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TreatyName(c.type), c.name) << c.type;
        EXPECT_EQ(DefaultShares(c.type).soldierPercent, c.shares.soldierPercent) << c.type;
        EXPECT_EQ(DefaultShares(c.type).cruiserPercent, c.shares.cruiserPercent) << c.type;
        EXPECT_EQ(IsDefenseTreaty(c.type), c.defense) << c.type;
    }
    // Descriptions leave out days and shares; only the custom treaty states its shares, soldiers
    // first.
    EXPECT_EQ(TreatyDescription(Treaty{3, 4, 0, 0, 60}.Word()), "Armed Defense Pact");
    EXPECT_EQ(TreatyDescription(Treaty{0, 7, 0, 20, 40}.Word()), "Custom Treaty (40%/20%)");
    // The arguments are type, days, action, whereas Treaty begins with the days. The shares are
    // filled in from the type's defaults.
    EXPECT_EQ(TreatyWordFor(4, 5, 1), (Treaty{5, 4, 1, 0, 60}.Word()));
}

// A loose empire outside the process-wide table, enough for queries that work on the empire they
// are given.
Empire Slot(int slot)
{
    Empire e;
    e.empireNumber = static_cast<std::int16_t>(slot);
    return e;
}

// The type is looked at before the days. Type 0 gives no stance even with 5 days left, and
// neutrality holds with or without days. The other types tried are binding while days remain and
// can be ended at will at 0.
TEST(TreatyQueries, AttackStanceFollowsTypeAndDays)
{
    struct Case {
        Treaty word;
        AttackTreaty stance;
    };
    const Case cases[] = {
        {{0, 0, 0, 0, 0}, AttackTreaty::None},
        {{5, 0, 0, 0, 0}, AttackTreaty::None},
        {{0, 1, 0, 0, 0}, AttackTreaty::Neutrality},
        {{9, 1, 0, 0, 0}, AttackTreaty::Neutrality},
        {{3, 2, 0, 0, 0}, AttackTreaty::Binding},
        {{0, 2, 0, 0, 0}, AttackTreaty::AtWill},
        {{1, 6, 0, 40, 40}, AttackTreaty::Binding},
        {{0, 7, 0, 10, 10}, AttackTreaty::AtWill},
    };
    for (const Case& c : cases) {
        Empire attacker = Slot(0);
        attacker.treaties[4] = c.word.Word();
        EXPECT_EQ(TreatyForAttack(attacker, 4), c.stance) << c.word.Word();
        EXPECT_EQ(TreatyForAttack(attacker, 3), AttackTreaty::None);
    }
    // A slot number that names no partner gives None; the range has to be checked before the words
    // are indexed, as -1 would read outside them.
    EXPECT_EQ(TreatyForAttack(Slot(0), -1), AttackTreaty::None);
    EXPECT_EQ(TreatyForAttack(Slot(0), 25), AttackTreaty::None);
}

// Each side's word is found through the other's empire number: a's word 7 and b's word 2. The
// action waiting in b's word goes with the treaty, and a's treaty with slot 3 stays.
TEST(TreatyQueries, DissolvingEmptiesBothWordsOnly)
{
    Empire a = Slot(2);
    Empire b = Slot(7);
    a.treaties[7] = Treaty{4, 6, 0, 40, 40}.Word();
    b.treaties[2] = Treaty{4, 6, 3, 40, 40}.Word();
    a.treaties[3] = Treaty{1, 1, 0, 0, 0}.Word();
    DissolveTreaty(a, b);
    EXPECT_EQ(a.treaties[7], 0u);
    EXPECT_EQ(b.treaties[2], 0u);
    EXPECT_EQ(a.treaties[3], (Treaty{1, 1, 0, 0, 0}.Word()));
}

// An ally with an action pending yields no value at all, while an ally without a treaty yields
// shares of 0. Callers have to tell the two apart. The unequal shares, 40 cruisers and 35
// soldiers, would reveal a swap.
TEST(TreatyQueries, AlliesSendOnlyWithoutPendingAction)
{
    Empire ally = Slot(1);
    ally.treaties[5] = Treaty{3, 6, 0, 40, 35}.Word();
    ally.treaties[6] = Treaty{3, 6, 1, 40, 35}.Word();
    const auto shares = AllyShares(ally, 5);
    ASSERT_TRUE(shares.has_value());
    EXPECT_EQ(shares->soldierPercent, 35);
    EXPECT_EQ(shares->cruiserPercent, 40);
    EXPECT_FALSE(AllyShares(ally, 6).has_value());
    const auto none = AllyShares(ally, 9);
    ASSERT_TRUE(none.has_value());
    EXPECT_EQ(none->soldierPercent + none->cruiserPercent, 0);
}

// Shielding matches the Neutrality and Binding stances: neutrality protects even at 0 days, the
// other types only while days remain. Seven days without a type protect nobody.
TEST(TreatyQueries, CovertSparesNeutralAndBindingPartners)
{
    struct Case {
        Treaty word;
        bool shielded;
    };
    const Case cases[] = {
        {{0, 0, 0, 0, 0}, false}, {{0, 1, 0, 0, 0}, true}, {{0, 2, 0, 0, 0}, false},
        {{2, 2, 0, 0, 0}, true},  {{0, 6, 0, 40, 40}, false}, {{7, 0, 0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        Empire e = Slot(0);
        e.treaties[1] = c.word.Word();
        EXPECT_EQ(TreatyShieldsFromCovert(e, 1), c.shielded) << c.word.Word();
    }
}

} // namespace
} // namespace qel
