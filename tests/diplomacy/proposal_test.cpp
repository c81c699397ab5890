// Proposing treaties: the terms asked, the words stored, the refusals.
#include "diplomacy/diplomacy_fixture.h"

namespace qel {
namespace {

using test::At;
using test::DiplomacyTest;
using test::Word;

// Drives the proposal dialogue as Alpha and compares the screen and the stored words. The dialogue
// first refuses or states the shares by treaty type, then asks for partners, then once for the
// days and any custom shares, and after that deals with each partner by itself. An offer lands in
// the partner's word for Alpha, so whatever already lies there decides whether the ruler is
// refused, asked to confirm or simply obeyed. Tests that propose repeatedly set that word to 0 in
// between, or the next run would meet the replace question.
constexpr std::string_view kCustomIntro =
    "In a Custom Treaty, you may set the percentage of soldiers and heavy cruisers\n"
    "that are sent in the event of your treaty partner being attacked.  The total\n"
    "percentage of cruisers and soldiers can be up to 60%.\n";

// Alpha in slot 0 is always the proposer, so Word(1, 0) is where an offer to Bravo is found.
void Propose(int type) { ProposeTreaty(At(0), type, Caller()); }

TEST_F(DiplomacyTest, ProposalWaitsInThePartnersWord)
{
    // The shares of a fixed defense treaty are shown before the partners are asked for.
    EXPECT_EQ(Run("B\r5\r", [] { Propose(TreatyKind::MinorAlliance); }),
              "This treaty will provide 20% soldier defense and 20% cruiser defense.\n"
              "Select empires >> B\n"
              "How many days?  [MAX=14]  5\n"
              "B: Minor Alliance Pact proposed for 5 days.\n");
    EXPECT_EQ(Word(1, 0), (Treaty{5, TreatyKind::MinorAlliance, TreatyAction::Proposed, 20, 20}.Word()));
    // Alpha's own word stays untouched until Bravo answers, and Charlie, who was not chosen, gets
    // nothing.
    EXPECT_EQ(Word(0, 1), 0u);
    EXPECT_EQ(Word(2, 0), 0u);
}

TEST_F(DiplomacyTest, DaysAreAskedOnceForAllPartnersAndSharesOnlyWhenThereAreAny)
{
    // The partners are typed as C then B but served in slot order, and a single Enter gives the
    // days for both. Neutrality has no shares, so no line about them appears.
    EXPECT_EQ(Run("CB\r\r", [] { Propose(TreatyKind::Neutrality); }),
              "Select empires >> CB\n"
              "How many days?  [MAX=14]  0\n"
              "B: Neutrality/Peace Treaty proposed.\n"
              "C: Neutrality/Peace Treaty proposed.\n");
    const std::uint32_t proposal = Treaty{0, TreatyKind::Neutrality, TreatyAction::Proposed, 0, 0}.Word();
    EXPECT_EQ(Word(1, 0), proposal);
    EXPECT_EQ(Word(2, 0), proposal);
}

TEST_F(DiplomacyTest, DaysStopAtFourteen)
{
    (void)Run("B\r99\r", [] { Propose(TreatyKind::FreeTrade); });
    // Only the upper limit is checked, which leaves open how the input field deals with the
    // surplus digit of 99.
    EXPECT_LE(TreatyTimeLeft(Word(1, 0)), kMaxTreatyDays);
}

TEST_F(DiplomacyTest, CustomSharesStayWithinSixtyPercent)
{
    // 40 and 20 add up to exactly 60, the highest total allowed.
    EXPECT_EQ(Run("B\r3\r40\r20\r", [] { Propose(TreatyKind::Custom); }),
              "Select empires >> B\n"
              "How many days?  [MAX=14]  3\n"
              + std::string(kCustomIntro)
              + "Percentage of soldiers to send:  40\n"
              "Percentage of cruisers to send:  20\n"
              "B: Custom Treaty proposed for 3 days.\n");
    // The word takes cruisers before soldiers, the reverse of the order in which they are asked
    // and described.
    EXPECT_EQ(Word(1, 0), (Treaty{3, TreatyKind::Custom, TreatyAction::Proposed, 20, 40}.Word()));
    EXPECT_EQ(TreatyDescription(Word(1, 0)), "Custom Treaty (40%/20%)");

    // Without this the waiting offer would bring up the replace question, and the keys below would
    // answer the wrong prompts.
    Word(1, 0) = 0;
    (void)Run("B\r\r50\r20\r", [] { Propose(TreatyKind::Custom); });
    EXPECT_EQ(TreatySoldierPercent(Word(1, 0)), 50);
    // 50% soldiers leave at most 10% for cruisers, so the typed 20 must not be stored as it
    // stands.
    EXPECT_LE(TreatyCruiserPercent(Word(1, 0)), 10);

    Word(1, 0) = 0;
    (void)Run("B\r\r\r\r", [] { Propose(TreatyKind::Custom); });
    // Enter at each share prompt takes the default of 10%, and Enter at the days gives 0.
    EXPECT_EQ(Word(1, 0), (Treaty{0, TreatyKind::Custom, TreatyAction::Proposed, 10, 10}.Word()));
}

// Each defense treaty states its own shares, even when one of them is 0, and
// is stored under its own type number; a single day is named too.
TEST_F(DiplomacyTest, DefenseTreatiesStateTheirSharesAndKeepTheirType)
{
    // The stored words use the bare type numbers 4 and 5 instead of the named constants, so
    // renumbering the constants fails here.
    const struct {
        int type;
        const char* keys;
        const char* shown;
        std::uint32_t stored;
    } cases[] = {
        {TreatyKind::ArmedDefense, "B\r1\r",
         "This treaty will provide 60% soldier defense and 0% cruiser defense.\n"
         "Select empires >> B\n"
         "How many days?  [MAX=14]  1\n"
         "B: Armed Defense Pact proposed for 1 days.\n",
         Treaty{1, 4, TreatyAction::Proposed, 0, 60}.Word()},
        {TreatyKind::CruiserProtection, "B\r\r",
         "This treaty will provide 0% soldier defense and 60% cruiser defense.\n"
         "Select empires >> B\n"
         "How many days?  [MAX=14]  0\n"
         "B: Cruiser Protection Plan proposed.\n",
         Treaty{0, 5, TreatyAction::Proposed, 60, 0}.Word()},
    };
    for (const auto& c : cases) {
        // Both cases offer to Bravo, so the first offer has to go before the second is made.
        Word(1, 0) = 0;
        EXPECT_EQ(Run(c.keys, [&c] { Propose(c.type); }), c.shown) << c.type;
        EXPECT_EQ(Word(1, 0), c.stored) << c.type;
    }
}

// The soldiers of a custom treaty stop at 60%: 60 can be typed, which
// leaves no cruisers; of 61 the last digit is not taken.
TEST_F(DiplomacyTest, CustomSoldiersStopAtSixty)
{
    (void)Run("B\r\r60\r\r", [] { Propose(TreatyKind::Custom); });
    EXPECT_EQ(TreatySoldierPercent(Word(1, 0)), 60);
    // The last Enter accepts the cruiser prompt's default, which cannot exceed the 0% that 60%
    // soldiers leave over.
    EXPECT_EQ(TreatyCruiserPercent(Word(1, 0)), 0);
    Word(1, 0) = 0;
    (void)Run("B\r\r61\r\r", [] { Propose(TreatyKind::Custom); });
    EXPECT_EQ(TreatySoldierPercent(Word(1, 0)), 6);
}

// A waiting proposal of no days is named without a time.
TEST_F(DiplomacyTest, AWaitingProposalOfNoDaysIsNamedWithoutATime)
{
    (void)Run("B\r\r", [] { Propose(TreatyKind::Neutrality); });
    // The waiting offer is found only after partner and days are given, so the keys must answer
    // both before the N.
    EXPECT_EQ(Run("B\r\rN", [] { Propose(TreatyKind::FreeTrade); }),
              "Select empires >> B\n"
              "How many days?  [MAX=14]  0\n"
              "You have already proposed a Neutrality/Peace Treaty to Bravo!\n"
              "Replace previous actions?  [y/N]  No\n");
}

TEST_F(DiplomacyTest, ASecondProposalAsksToReplaceTheFirst)
{
    (void)Run("B\r2\r", [] { Propose(TreatyKind::Neutrality); });
    const std::uint32_t first = Word(1, 0);
    // The yes or no question takes a single key without Enter. After N the first offer must be
    // unchanged; the run with Y then meets the same question again and replaces it.
    EXPECT_EQ(Run("B\r4\rN", [] { Propose(TreatyKind::FreeTrade); }),
              "Select empires >> B\n"
              "How many days?  [MAX=14]  4\n"
              "You have already proposed a Neutrality/Peace Treaty for 2 turns to Bravo!\n"
              "Replace previous actions?  [y/N]  No\n");
    EXPECT_EQ(Word(1, 0), first);
    EXPECT_EQ(Run("B\r4\rY", [] { Propose(TreatyKind::FreeTrade); }),
              "Select empires >> B\n"
              "How many days?  [MAX=14]  4\n"
              "You have already proposed a Neutrality/Peace Treaty for 2 turns to Bravo!\n"
              "Replace previous actions?  [y/N]  Yes\n"
              "B: Free Trade Agreement proposed for 4 days.\n");
    EXPECT_EQ(Word(1, 0), (Treaty{4, TreatyKind::FreeTrade, TreatyAction::Proposed, 0, 0}.Word()));
}

// A held treaty blocks an offer of the same type for the same 5 days, without any question; 6 days
// are an improvement and go through.
TEST_F(DiplomacyTest, ATreatyAlreadyHeldForAsLongIsNotProposedAgain)
{
    const std::uint32_t held = Treaty{5, TreatyKind::FreeTrade, 0, 0, 0}.Word();
    Word(0, 1) = held;
    Word(1, 0) = held;
    EXPECT_EQ(Run("B\r5\r", [] { Propose(TreatyKind::FreeTrade); }),
              "Select empires >> B\n"
              "How many days?  [MAX=14]  5\n"
              "You already have a Free Trade Agreement for 5 turns with Bravo!\n");
    EXPECT_EQ(Word(1, 0), held);
    EXPECT_EQ(Run("B\r6\r", [] { Propose(TreatyKind::FreeTrade); }),
              "Select empires >> B\n"
              "How many days?  [MAX=14]  6\n"
              "B: Free Trade Agreement proposed for 6 days.\n");
    EXPECT_EQ(Word(1, 0), (Treaty{6, TreatyKind::FreeTrade, TreatyAction::Proposed, 0, 0}.Word()));
    // Alpha's word keeps the 5 day treaty while the offer covers Bravo's copy. It is the only
    // record left to go back to if Bravo rejects.
    EXPECT_EQ(Word(0, 1), held);
}

TEST_F(DiplomacyTest, AProposalOverAFreshRejectionNeedsConsent)
{
    // A Rejected mark in Bravo's word is Alpha's answer to Bravo, not yet read. A new offer would
    // overwrite it, so Bravo would never learn of the rejection; hence the question.
    const std::uint32_t notice = Treaty{0, TreatyKind::TotalDefense, TreatyAction::Rejected, 40, 40}.Word();
    Word(1, 0) = notice;
    EXPECT_EQ(Run("B\r\rN", [] { Propose(TreatyKind::Neutrality); }),
              "Select empires >> B\n"
              "How many days?  [MAX=14]  0\n"
              "You just rejected Bravo's treaty.  Do you wish to send a new treaty instead?\n"
              "[y/N]  No\n");
    EXPECT_EQ(Word(1, 0), notice);
    (void)Run("B\r\rY", [] { Propose(TreatyKind::Neutrality); });
    EXPECT_EQ(Word(1, 0), (Treaty{0, TreatyKind::Neutrality, TreatyAction::Proposed, 0, 0}.Word()));
}

TEST_F(DiplomacyTest, WordOfABreakIsReplacedOnlyOnRequest)
{
    const std::uint32_t broken = Treaty{3, TreatyKind::ArmedDefense, TreatyAction::Broken, 0, 60}.Word();
    Word(1, 0) = broken;
    Word(0, 1) = WithTreatyAction(broken, TreatyAction::None);
    // The third Enter takes the default, No, so the break notice survives a careless key.
    EXPECT_EQ(Run("B\r\r\r", [] { Propose(TreatyKind::Neutrality); }),
              "Select empires >> B\n"
              "How many days?  [MAX=14]  0\n"
              "You have sent word that you would like to break a treaty!\n"
              "Replace previous actions?  [y/N]  No\n");
    EXPECT_EQ(Word(1, 0), broken);
}

TEST_F(DiplomacyTest, NoDefenseTreatyForOrWithTheWeaponsMaster)
{
    Galaxy().weaponsMaster = 0;
    // No keys are given: the refusal comes before any partner is chosen. Neutrality carries no
    // defense shares and stays open to the Weapons Master.
    EXPECT_EQ(Run("", [] { Propose(TreatyKind::ArmedDefense); }),
              "You cannot get a defense treaty while you are the Weapons Master!\n");
    (void)Run("B\r\r", [] { Propose(TreatyKind::Neutrality); });
    EXPECT_EQ(TreatyType(Word(1, 0)), TreatyKind::Neutrality);

    Word(1, 0) = 0;
    Galaxy().weaponsMaster = 1;
    // When the partner is the Weapons Master, the refusal comes per partner and only after all the
    // terms are asked. Bravo is skipped, and Charlie still gets the offer.
    EXPECT_EQ(Run("BC\r\r\r\r", [] { Propose(TreatyKind::Custom); }),
              "Select empires >> BC\n"
              "How many days?  [MAX=14]  0\n"
              + std::string(kCustomIntro)
              + "Percentage of soldiers to send:  10\n"
                "Percentage of cruisers to send:  10\n"
                "Bravo is the Weapons Master; you cannot get a defense treaty with today's\n"
                "Weapons Master.\n"
                "C: Custom Treaty proposed.\n");
    EXPECT_EQ(Word(1, 0), 0u);
    EXPECT_EQ(TreatyActionOf(Word(2, 0)), TreatyAction::Proposed);
}

TEST_F(DiplomacyTest, OnlyLivingOtherEmpiresCanBeChosen)
{
    // Delta has people but no planets, Echo planets but no people; either lack rules an empire
    // out. The key A fails because it is Alpha's own slot.
    Add(3, "Delta", 0, 1000);
    Add(4, "Echo", 10, 0);
    EXPECT_EQ(Run("ADE\r", [] { Propose(TreatyKind::Neutrality); }), "Select empires >>\n");
    for (int slot = 0; slot < 5; ++slot)
        EXPECT_EQ(Word(slot, 0), 0u) << slot;
    // Escape drops the choice of Bravo already typed and wipes the prompt line, so the screen ends
    // up empty.
    EXPECT_EQ(Run("B\x1b", [] { Propose(TreatyKind::Neutrality); }), "");
    EXPECT_EQ(Word(1, 0), 0u);
}

} // namespace
} // namespace qel
