// Answering proposals and learning of answers and breaks at the start of a
// visit, and the whole road of a proposal between two rulers.
#include "diplomacy/diplomacy_fixture.h"

namespace qel {
namespace {

using test::At;
using test::DiplomacyTest;
using test::Word;

// Plays a proposal and its answer through both rulers' visits, checking the screen text and the
// pair's two treaty words. An offer waits in the receiver's word while the proposer's word keeps
// what was in force before. Processing the receiver asks for the answer and leaves a notice in the
// proposer's word, which the proposer's own processing then reads and settles. The calls therefore
// run in turn: propose, process the receiver, process the proposer. Some tests write the words by
// hand instead of playing up to the state they need.
void Process(int slot) { ProcessDiplomacy(At(slot), Caller()); }

// The empire in the first slot, A, is a partner like any other: Bravo
// proposes to it, lists it, breaks with it, and hears its proposals.
TEST_F(DiplomacyTest, TheEmpireInSlotAIsAPartnerLikeAnyOther)
{
    // Bravo acts here, so the key A picks Alpha, and the second Enter takes the default of 0 days.
    // Run fails on unread keys, so the key string also fixes how many answers are taken.
    EXPECT_EQ(Run("A\r\r", [] { ProposeTreaty(At(1), TreatyKind::Neutrality, Caller()); }),
              "Select empires >> A\n"
              "How many days?  [MAX=14]  0\n"
              "A: Neutrality/Peace Treaty proposed.\n");
    (void)Run("\r", [] { Process(0); });
    (void)Run("", [] { Process(1); });
    EXPECT_NE(Run("", [] { ViewRelations(At(1), EmpireSet{}, Caller()); }).find("Alpha"), std::string::npos);
    // The visit by Alpha after this reads the break notice, so the free trade offer that follows
    // starts from a pair without a treaty.
    EXPECT_EQ(Run("A\r", [] { BreakTreaty(At(1), Caller()); }),
              "Select empires >> A\n"
              "A: You break the Neutrality/Peace Treaty.\n");
    (void)Run("", [] { Process(0); });
    (void)Run("B\r\r", [] { ProposeTreaty(At(0), TreatyKind::FreeTrade, Caller()); });
    EXPECT_EQ(Run("\r", [] { Process(1); }),
              "Alpha proposes a Free Trade Agreement.\n"
              "Do you accept?  [Y/n]  Yes\n"
              "Treaty Accepted.\n");
}

TEST_F(DiplomacyTest, AnAcceptedProposalIsInForceOnBothSides)
{
    (void)Run("B\r5\r", [] { ProposeTreaty(At(0), TreatyKind::ArmedDefense, Caller()); });
    EXPECT_EQ(Run("\r", [] { Process(1); }),
              "Alpha proposes a Armed Defense Pact for 5 days.\n"
              "Do you accept?  [Y/n]  Yes\n"
              "Treaty Accepted.\n");
    // The last two fields are the cruiser share and the soldier share, in that order: 0, 60 means
    // 60% of the soldiers.
    const std::uint32_t treaty = Treaty{5, TreatyKind::ArmedDefense, TreatyAction::None, 0, 60}.Word();
    EXPECT_EQ(Word(1, 0), treaty);
    // Alpha's word already carries the full treaty; only the Accepted mark tells that the news is
    // still unread.
    EXPECT_EQ(Word(0, 1), WithTreatyAction(treaty, TreatyAction::Accepted));
    EXPECT_EQ(Run("", [] { Process(0); }), "Bravo accepts the Armed Defense Pact.\n");
    EXPECT_EQ(Word(0, 1), treaty);
    EXPECT_EQ(Word(1, 0), treaty);
    // Reading the notice cleared its mark, so a second visit must stay silent on both sides.
    EXPECT_EQ(Run("", [] { Process(0); }), "");
    EXPECT_EQ(Run("", [] { Process(1); }), "");
}

TEST_F(DiplomacyTest, ARejectedProposalLeavesTheTreatyThatWasInForce)
{
    const std::uint32_t peace = Treaty{2, TreatyKind::Neutrality, 0, 0, 0}.Word();
    Word(0, 1) = peace;
    Word(1, 0) = peace;
    (void)Run("B\r3\r", [] { ProposeTreaty(At(0), TreatyKind::TotalDefense, Caller()); });
    EXPECT_EQ(Run("n", [] { Process(1); }),
              "Alpha proposes a Total Defense Pact for 3 days.\n"
              "Do you accept?  [Y/n]  No\n"
              "Treaty Rejected.\n");
    // Bravo's word was overwritten by the offer, so the old peace can only come back from Alpha's
    // word, which still held it.
    EXPECT_EQ(Word(1, 0), peace);
    EXPECT_EQ(Word(0, 1), (Treaty{3, TreatyKind::TotalDefense, TreatyAction::Rejected, 40, 40}.Word()));
    EXPECT_EQ(Run("", [] { Process(0); }), "Bravo rejects the Total Defense Pact proposal.\n");
    // The same exchange the other way round: Alpha's word now holds the notice, and the peace is
    // taken back from Bravo's word.
    EXPECT_EQ(Word(0, 1), peace);
    EXPECT_EQ(Word(1, 0), peace);
}

// The rejection notice carries the type's default shares, which a custom
// treaty does not have: the offered ones are not kept.
TEST_F(DiplomacyTest, ARejectedCustomTreatyComesBackWithoutTheSharesOffered)
{
    // Written by hand as cruisers 20, soldiers 40; the screen names the soldiers first.
    Word(1, 0) = Treaty{0, TreatyKind::Custom, TreatyAction::Proposed, 20, 40}.Word();
    EXPECT_EQ(Run("N", [] { Process(1); }),
              "Alpha proposes a Custom Treaty.\n"
              "It involves 40% soldier defense and 20% cruiser defense.\n"
              "Do you accept?  [Y/n]  No\n"
              "Treaty Rejected.\n");
    EXPECT_EQ(Word(0, 1), (Treaty{0, TreatyKind::Custom, TreatyAction::Rejected, 0, 0}.Word()));
    EXPECT_EQ(Run("", [] { Process(0); }), "Bravo rejects the Custom Treaty (0%/0%) proposal.\n");
    EXPECT_EQ(Word(0, 1), 0u);
    EXPECT_EQ(Word(1, 0), 0u);
}

TEST_F(DiplomacyTest, BreakingAtWillOrDishonorablyIsReadByThePartner)
{
    struct Case {
        int days;
        const char* partnerReads;
    };
    const Case cases[] = {
        {0, "Alpha has broken a treaty with you!\n"},
        {5, "Alpha has dishonorably broken a treaty with you!\n"},
    };
    for (const Case& c : cases) {
        // The days left decide the wording: with 0 the treaty may be ended at will, with 5 the
        // break is dishonorable.
        const std::uint32_t treaty = Treaty{c.days, TreatyKind::FreeTrade, 0, 0, 0}.Word();
        Word(0, 1) = treaty;
        Word(1, 0) = treaty;
        (void)Run("B\r", [] { BreakTreaty(At(0), Caller()); });
        EXPECT_EQ(Run("", [] { Process(1); }), c.partnerReads) << c.days;
        EXPECT_EQ(Word(0, 1), 0u) << c.days;
        EXPECT_EQ(Word(1, 0), 0u) << c.days;
    }
}

// The limit is exclusive: 501 planets change the offer, 500 do not. The 4 days survive the change,
// but the 60% soldier share becomes 0.
TEST_F(DiplomacyTest, AWeaponsMasterOfAnEmpireAbove500PlanetsReceivesNeutrality)
{
    struct Case {
        int planets;
        const char* shown;
        std::uint32_t inForce;
    };
    const Case cases[] = {
        {501,
         "Because you are the Weapons Master, the treaty has been changed to Neutrality.\n"
         "Alpha proposes a Neutrality/Peace Treaty for 4 days.\n"
         "Do you accept?  [Y/n]  Yes\n"
         "Treaty Accepted.\n",
         Treaty{4, TreatyKind::Neutrality, 0, 0, 0}.Word()},
        {500,
         "Alpha proposes a Armed Defense Pact for 4 days.\n"
         "Do you accept?  [Y/n]  Yes\n"
         "Treaty Accepted.\n",
         Treaty{4, TreatyKind::ArmedDefense, 0, 0, 60}.Word()},
    };
    for (const Case& c : cases) {
        Word(0, 1) = 0;
        Word(1, 0) = 0;
        (void)Run("B\r4\r", [] { ProposeTreaty(At(0), TreatyKind::ArmedDefense, Caller()); });
        // Set only after the proposal, because a defense treaty offered to the Weapons Master is
        // refused at once.
        Galaxy().weaponsMaster = 1;
        At(1).Planets(0).count = c.planets;
        EXPECT_EQ(Run("\r", [] { Process(1); }), c.shown) << c.planets;
        EXPECT_EQ(Word(1, 0), c.inForce) << c.planets;
        EXPECT_EQ(Word(0, 1), WithTreatyAction(c.inForce, TreatyAction::Accepted)) << c.planets;
        Galaxy().weaponsMaster = -1;
    }
}

TEST_F(DiplomacyTest, EveryEmpireInUseIsDealtWithInSlotOrder)
{
    Add(5, "Foxtrot");
    // The words are filled from the highest slot down, so the expected order on the screen can
    // only come from the slots. The single key Y answers the one proposal among them.
    Word(0, 5) = Treaty{0, TreatyKind::Neutrality, TreatyAction::Proposed, 0, 0}.Word();
    Word(0, 2) = Treaty{0, TreatyKind::FreeTrade, TreatyAction::Broken, 0, 0}.Word();
    Word(0, 1) = Treaty{0, TreatyKind::FreeTrade, TreatyAction::Accepted, 0, 0}.Word();
    // A word for an empty slot is left alone.
    Word(0, 7) = Treaty{0, TreatyKind::FreeTrade, TreatyAction::Proposed, 0, 0}.Word();
    EXPECT_EQ(Run("Y", [] { Process(0); }),
              "Bravo accepts the Free Trade Agreement.\n"
              "Charlie has broken a treaty with you!\n"
              "Foxtrot proposes a Neutrality/Peace Treaty.\n"
              "Do you accept?  [Y/n]  Yes\n"
              "Treaty Accepted.\n");
    EXPECT_EQ(Word(0, 7), (Treaty{0, TreatyKind::FreeTrade, TreatyAction::Proposed, 0, 0}.Word()));
}

} // namespace
} // namespace qel
