// Breaking treaties: at will, by sending word, and cancelling a proposal.
#include "diplomacy/diplomacy_fixture.h"

namespace qel {
namespace {

using test::At;
using test::DiplomacyTest;
using test::Word;

// Wraps the call without parameters so that it can be handed to Run; the breaker is always the
// empire in slot 0.
void Break() { BreakTreaty(At(0), Caller()); }

TEST_F(DiplomacyTest, BreakingFollowsTheDaysLeft)
{
    // The first field is the number of days the treaty binds: with 0 it can be broken at once,
    // with 5 only by sending word. Each pair of empires has two words, one for each side, and both
    // start out equal.
    const std::uint32_t atWill = Treaty{0, TreatyKind::MinorAlliance, 0, 20, 20}.Word();
    const std::uint32_t binding = Treaty{5, TreatyKind::Neutrality, 0, 0, 0}.Word();
    Word(0, 1) = atWill;
    Word(1, 0) = atWill;
    Word(0, 2) = binding;
    Word(2, 0) = binding;
    Add(3, "Delta");
    EXPECT_EQ(Run("BCD\r", Break),
              "Select empires >> BCD\n"
              "B: You break the Minor Alliance Pact.\n"
              "C: You send word that you wish to break the treaty.\n"
              "D: You have no relations with Delta!\n");
    // Breaking at will clears the breaker's own word at once. The other side keeps the treaty,
    // marked as broken, until it processes its diplomacy.
    EXPECT_EQ(Word(0, 1), 0u);
    EXPECT_EQ(Word(1, 0), WithTreatyAction(atWill, TreatyAction::Broken));
    // For a binding treaty the breaker's own word stays as it was, and only the other side's word
    // carries the mark. That mark is how the second attempt below is recognised.
    EXPECT_EQ(Word(0, 2), binding);
    EXPECT_EQ(Word(2, 0), WithTreatyAction(binding, TreatyAction::Broken));
    EXPECT_EQ(Word(0, 3), 0u);
    EXPECT_EQ(Word(3, 0), 0u);

    EXPECT_EQ(Run("C\r", Break),
              "Select empires >> C\n"
              "C: You have already sent word that you wish to break the treaty!\n");
    EXPECT_EQ(Word(2, 0), WithTreatyAction(binding, TreatyAction::Broken));
}

TEST_F(DiplomacyTest, BreakingABindingTreatyCanCancelAWaitingProposal)
{
    const std::uint32_t binding = Treaty{5, TreatyKind::FreeTrade, 0, 0, 0}.Word();
    const std::uint32_t proposal = Treaty{9, TreatyKind::TotalDefense, TreatyAction::Proposed, 40, 40}.Word();
    // The waiting proposal sits in Bravo's word in place of the binding treaty, which is now held
    // only in Alpha's.
    Word(0, 1) = binding;
    Word(1, 0) = proposal;
    const std::string asked = "Select empires >> B\n"
                              "B: You have proposed a Total Defense Pact to Bravo.  "
                              "Do you wish to cancel the\nproposal?  [y/N]  ";
    EXPECT_EQ(Run("B\rN", Break), asked + "No\n");
    EXPECT_EQ(Word(1, 0), proposal);
    EXPECT_EQ(Run("B\rY", Break), asked + "Yes\n");
    EXPECT_EQ(Word(0, 1), binding);
    // Cancelling copies the treaty in force back over the proposal. The treaty itself isn't broken
    // by this.
    EXPECT_EQ(Word(1, 0), binding);
}

TEST_F(DiplomacyTest, ATreatyOfNoDaysCanBeBrokenAtOnceAndOneOfFiveOnlyBySendingWord)
{
    (void)Run("B\r\r", [] { ProposeTreaty(At(0), TreatyKind::Neutrality, Caller()); });
    (void)Run("Y", [] { ProcessDiplomacy(At(1), Caller()); });
    (void)Run("", [] { ProcessDiplomacy(At(0), Caller()); });
    // The blank answer for the days gave a treaty of none. Bravo had to accept it and Alpha to
    // process the reply before it could be broken.
    EXPECT_EQ(Run("B\r", Break), "Select empires >> B\nB: You break the Neutrality/Peace Treaty.\n");

    (void)Run("", [] { ProcessDiplomacy(At(1), Caller()); });
    (void)Run("B\r5\r", [] { ProposeTreaty(At(0), TreatyKind::Neutrality, Caller()); });
    (void)Run("Y", [] { ProcessDiplomacy(At(1), Caller()); });
    (void)Run("", [] { ProcessDiplomacy(At(0), Caller()); });
    EXPECT_EQ(Run("B\r", Break), "Select empires >> B\nB: You send word that you wish to break the treaty.\n");
    // Bravo learns of the break only when it next processes its diplomacy.
    EXPECT_EQ(Run("", [] { ProcessDiplomacy(At(1), Caller()); }),
              "Alpha has dishonorably broken a treaty with you!\n");
}

} // namespace
} // namespace qel
