// Another node changes the galaxy while the ruler answers a diplomacy
// question: the answer applies only to the pair as the ruler saw it. Each
// change is made at one prompt, as a shared game's next key would bring it
// in; what the ruler is told and the words stored are compared.
#include <functional>

#include "diplomacy/diplomacy_fixture.h"
#include "terminal/key_input.h"

namespace qel {
namespace {

using test::At;
using test::DiplomacyTest;
using test::Word;

// Bravo's ruler abdicates: its planets and people go, and every other
// empire's word for it is cleared.
void BravoAbdicates()
{
    // The empire number stays, so the slot still looks used; the loss shows only in the planets
    // and the population.
    for (PlanetEntry& p : At(1).planets)
        p.count = 0;
    At(1).population = -1;
    // Clears what the others hold for Bravo, not what Bravo holds for them. That is why an offer
    // waiting in Bravo's word is still there in the expected results after an abdication.
    for (int slot = 0; slot < kEmpireSlots; ++slot)
        Word(slot, 1) = 0;
}

// Planets, population and words stay as Bravo's, so only the name and the creation time reveal
// that the slot has changed hands.
void NewcomerInBravosSlot()
{
    At(1).SetName("Delta");
    At(1).createdTime = 1'234;
}

// A peace of 2 days in force, with no action mark; the cases derive the offer and the acceptance
// from it by changing the mark alone.
std::uint32_t Peace() { return Treaty{2, TreatyKind::Neutrality, 0, 0, 0}.Word(); }

// Alpha's earlier proposal of peace waits in Bravo's word.
void PeaceProposed() { Word(1, 0) = WithTreatyAction(Peace(), TreatyAction::Proposed); }

// Bravo accepts it: in force on Bravo's side, Alpha yet to read the answer.
void BravoAcceptsPeace()
{
    // Both words are written together, as an answered proposal leaves them: the offer loses its
    // mark here, and the other side gets the notice.
    Word(1, 0) = Peace();
    Word(0, 1) = WithTreatyAction(Peace(), TreatyAction::Accepted);
}

// One run of a dialogue with a single change in the middle. A null `before` starts from a pair
// without treaties, and a null `change` makes the case a control that shows the outcome without
// interference.
struct RaceCase {
    const char* name;
    std::function<void()> before;  // the pair as the ruler finds it
    const char* prompt;            // where the other node acts
    std::function<void()> change;
    const char* keys;
    const char* told;              // the screen's last line
    std::uint32_t bravosWord;      // Bravo's word for Alpha after
    std::uint32_t alphasWord;      // Alpha's word for Bravo after
};

// Adds the second node to the fixture: RunRace sets up the pair, hooks into the wait for keys to
// make the change, and compares both words; Check also compares the closing message.
class DiplomacyRaceTest : public DiplomacyTest {
protected:
    // The hook refers to locals of RunRace, so it must not outlive a test that leaves that method
    // early.
    ~DiplomacyRaceTest() override { SetKeyWaitHooks(nullptr, nullptr); }

    // Runs `action` with the case's keys and change; the screen shown.
    std::string RunRace(const RaceCase& race, const std::function<void()>& action)
    {
        // The fixture's constructor runs once per test, but a test loops over many cases, so each
        // case needs the table rebuilt.
        ClearTable();
        Add(0, "Alpha");
        Add(1, "Bravo");
        Add(2, "Charlie");
        Galaxy().weaponsMaster = -1;
        if (race.before)
            race.before();
        // The prompt stays on the screen through later key waits; the flag keeps the change from
        // being made again at each of them.
        bool changed = false;
        SetKeyWaitHooks(nullptr, [&] {
            // Matching on the screen text ties the change to a question rather than to a number of
            // keys. The dialogue has by then read the pair and printed the prompt, but has no
            // answer yet.
            if (!changed && caller.Screen().find(race.prompt) != std::string::npos) {
                changed = true;
                if (race.change)
                    race.change();
            }
        });
        std::string shown = Run(race.keys, action);
        // The hook holds references to `changed` and `race`, so it is removed before they go out
        // of scope.
        SetKeyWaitHooks(nullptr, nullptr);
        // Guards against a mistyped prompt: without the change having its moment, a case could
        // pass while testing no race. The flag is set for a null change too.
        EXPECT_TRUE(changed) << shown;
        EXPECT_EQ(Word(1, 0), race.bravosWord) << shown;
        EXPECT_EQ(Word(0, 1), race.alphasWord) << shown;
        return shown;
    }

    void Check(const RaceCase& race, const std::function<void()>& action)
    {
        SCOPED_TRACE(race.name);
        const std::string shown = RunRace(race, action);
        const std::string told = std::string(race.told) + "\n";
        // Compares only the end of the screen, which may be more than one line when `told`
        // contains a line break. If the screen is shorter than the message, the whole of it is
        // compared, since the subtraction would wrap around.
        EXPECT_EQ(shown.substr(shown.size() >= told.size() ? shown.size() - told.size() : 0), told) << shown;
    }
};

// What the keys B, Enter, 4, Enter leave in Bravo's word when the offer goes through.
std::uint32_t TradeProposed() { return Treaty{4, TreatyKind::FreeTrade, TreatyAction::Proposed, 0, 0}.Word(); }

TEST_F(DiplomacyRaceTest, AProposalIsStoredOnlyOnThePairAsTheRulerSawIt)
{
    const std::uint32_t peaceProposed = WithTreatyAction(Peace(), TreatyAction::Proposed);
    // Placed in Alpha's word, not in Bravo's where the new offer would go: a change to either word
    // of the pair is enough to stop the proposal.
    const std::uint32_t bravosOffer = Treaty{0, TreatyKind::FreeTrade, TreatyAction::Proposed, 0, 0}.Word();
    const RaceCase cases[] = {
        {"nothing changes", nullptr, "How many days?", nullptr, "B\r4\r",
         "B: Free Trade Agreement proposed for 4 days.", TradeProposed(), 0},
        {"Bravo abdicates while the days are asked", nullptr, "How many days?", BravoAbdicates, "B\r4\r",
         "Bravo is no longer in the game.", 0, 0},
        {"a newcomer takes Bravo's slot", nullptr, "How many days?", NewcomerInBravosSlot, "B\r4\r",
         "Bravo is no longer in the game.", 0, 0},
        {"Bravo's last planet taken while Replace is asked", PeaceProposed, "Replace previous actions",
         [] { At(1).Planets(0).count = 0; }, "B\r4\rY", "Bravo is no longer in the game.", peaceProposed, 0},
        {"Bravo's last person gone while Replace is asked", PeaceProposed, "Replace previous actions",
         [] { At(1).population = 0; }, "B\r4\rY", "Bravo is no longer in the game.", peaceProposed, 0},
        {"one planet and one person left to Bravo", PeaceProposed, "Replace previous actions",
         [] {
             // The smallest empire still in the game. One planet and one person pass, while the
             // two cases before this show that 0 of either does not; losses alone do not count as
             // changed relations.
             At(1).Planets(0).count = 1;
             At(1).population = 1;
         },
         "B\r4\rY", "B: Free Trade Agreement proposed for 4 days.", TradeProposed(), 0},
        {"Bravo proposes to Alpha meanwhile", nullptr, "How many days?", [bravosOffer] { Word(0, 1) = bravosOffer; },
         "B\r4\r", "Your relations with Bravo changed while you answered.", 0, bravosOffer},
        {"replacing a proposal Bravo accepted meanwhile", PeaceProposed, "Replace previous actions", BravoAcceptsPeace,
         "B\r4\rY", "Your relations with Bravo changed while you answered.", Peace(),
         WithTreatyAction(Peace(), TreatyAction::Accepted)},
        {"replacing a proposal Bravo has not answered", PeaceProposed, "Replace previous actions", nullptr, "B\r4\rY",
         "B: Free Trade Agreement proposed for 4 days.", TradeProposed(), 0},
        {"Bravo abdicates while Replace is asked", PeaceProposed, "Replace previous actions", BravoAbdicates,
         "B\r4\rY", "Bravo is no longer in the game.", peaceProposed, 0},
    };
    for (const RaceCase& race : cases)
        Check(race, [] { ProposeTreaty(At(0), TreatyKind::FreeTrade, Caller()); });
}

// Today's Weapons Master is chosen by the daily maintenance another node
// may run while the ruler answers: a defense treaty is refused then.
TEST_F(DiplomacyRaceTest, AWeaponsMasterChosenMeanwhileGetsNoDefenseTreaty)
{
    // The waiting peace is there to raise the replace question, which gives a moment after the
    // first Weapons Master check at which the post can change hands.
    const std::uint32_t peaceProposed = WithTreatyAction(Peace(), TreatyAction::Proposed);
    const std::uint32_t allianceProposed = Treaty{4, TreatyKind::MinorAlliance, TreatyAction::Proposed, 20, 20}.Word();
    // Only the two rulers of the pair matter: choosing Alpha or Bravo leaves the old offer in
    // place, choosing Charlie changes nothing.
    const RaceCase cases[] = {
        {"nobody chosen", PeaceProposed, "Replace previous actions", nullptr, "B\r4\rY",
         "B: Minor Alliance Pact proposed for 4 days.", allianceProposed, 0},
        {"Bravo chosen", PeaceProposed, "Replace previous actions", [] { Galaxy().weaponsMaster = 1; }, "B\r4\rY",
         "Bravo is the Weapons Master; you cannot get a defense treaty with today's\nWeapons Master.", peaceProposed,
         0},
        {"Alpha chosen", PeaceProposed, "Replace previous actions", [] { Galaxy().weaponsMaster = 0; }, "B\r4\rY",
         "You cannot get a defense treaty while you are the Weapons Master!", peaceProposed, 0},
        {"Charlie chosen", PeaceProposed, "Replace previous actions", [] { Galaxy().weaponsMaster = 2; }, "B\r4\rY",
         "B: Minor Alliance Pact proposed for 4 days.", allianceProposed, 0},
    };
    for (const RaceCase& race : cases)
        Check(race, [] { ProposeTreaty(At(0), TreatyKind::MinorAlliance, Caller()); });
}

// Bravo's proposal waits for Alpha, who answers "Do you accept" while Bravo
// acts on another node.
TEST_F(DiplomacyRaceTest, AnAnswerCountsOnlyForTheProposalThatWasAsked)
{
    // The roles are turned round here: the offer lies in Alpha's word, and the answer is written
    // to Bravo's.
    const std::uint32_t offer = Treaty{3, TreatyKind::FreeTrade, TreatyAction::Proposed, 0, 0}.Word();
    const std::uint32_t inForce = WithTreatyAction(offer, TreatyAction::None);
    const std::uint32_t otherOffer = Treaty{0, TreatyKind::TotalDefense, TreatyAction::Proposed, 40, 40}.Word();
    const auto offered = [offer] { Word(0, 1) = offer; };
    // An answer that no longer fits leaves no notice. After Bravo withdraws, even the N must not
    // put a Rejected mark in Bravo's word, because there is nothing left to reject. In the plain
    // rejection Alpha's word becomes 0, since Bravo's held no earlier treaty.
    const RaceCase cases[] = {
        {"accepted, nothing changes", offered, "Do you accept", nullptr, "Y", "Treaty Accepted.",
         WithTreatyAction(offer, TreatyAction::Accepted), inForce},
        {"rejected, nothing changes", offered, "Do you accept", nullptr, "N", "Treaty Rejected.",
         Treaty{3, TreatyKind::FreeTrade, TreatyAction::Rejected, 0, 0}.Word(), 0},
        {"Bravo abdicates", offered, "Do you accept", BravoAbdicates, "Y", "Bravo is no longer in the game.", 0, 0},
        {"Bravo replaces the proposal", offered, "Do you accept", [otherOffer] { Word(0, 1) = otherOffer; }, "Y",
         "Your relations with Bravo changed while you answered.", 0, otherOffer},
        {"Bravo withdraws it by breaking off", offered, "Do you accept", [] { Word(0, 1) = 0; }, "N",
         "Your relations with Bravo changed while you answered.", 0, 0},
    };
    for (const RaceCase& race : cases)
        Check(race, [] { ProcessDiplomacy(At(0), Caller()); });
}

TEST_F(DiplomacyRaceTest, ABreakFollowsThePairAsItIsOnceTheAnswerComes)
{
    // Three treaties that differ in days or type, so that the expected words show which one
    // survived: 5 days binding, 0 days at will, 9 days only proposed.
    const std::uint32_t binding = Treaty{5, TreatyKind::FreeTrade, 0, 0, 0}.Word();
    const std::uint32_t atWill = Treaty{0, TreatyKind::FreeTrade, 0, 0, 0}.Word();
    const std::uint32_t proposal = Treaty{9, TreatyKind::TotalDefense, TreatyAction::Proposed, 40, 40}.Word();
    const std::uint32_t accepted = WithTreatyAction(proposal, TreatyAction::None);
    // Alpha holds the 5 day treaty while its 9 day offer covers Bravo's copy. Breaking then first
    // asks whether to cancel the offer, and a Yes puts the 5 day treaty back into Bravo's word
    // without breaking it.
    const auto proposedOverBinding = [=] {
        Word(0, 1) = binding;
        Word(1, 0) = proposal;
    };
    // With no offer waiting there is no second question, so the change has to come while the
    // partner is being chosen.
    const auto heldAtWill = [=] {
        Word(0, 1) = atWill;
        Word(1, 0) = atWill;
    };
    // If Bravo accepts first, the Yes must not undo the acceptance: the 9 day treaty stays in both
    // words. If Bravo breaks first, its notice must stay in Alpha's word and Bravo's must stay 0,
    // or each side would be told of a break by the other.
    const RaceCase cases[] = {
        {"cancelled, nothing changes", proposedOverBinding, "cancel the", nullptr, "B\rY", "proposal?  [y/N]  Yes",
         binding, binding},
        {"Bravo accepts before the cancel", proposedOverBinding, "cancel the",
         [=] {
             Word(1, 0) = accepted;
             Word(0, 1) = WithTreatyAction(accepted, TreatyAction::Accepted);
         },
         "B\rY", "Your relations with Bravo changed while you answered.", accepted,
         WithTreatyAction(accepted, TreatyAction::Accepted)},
        {"Bravo abdicates before the cancel", proposedOverBinding, "cancel the", BravoAbdicates, "B\rY",
         "Bravo is no longer in the game.", proposal, 0},
        {"broken at will, nothing changes", heldAtWill, "Select empires", nullptr, "B\r",
         "B: You break the Free Trade Agreement.", WithTreatyAction(atWill, TreatyAction::Broken), 0},
        {"Bravo abdicates while being chosen", heldAtWill, "Select empires", BravoAbdicates, "B\r",
         "Bravo is no longer in the game.", atWill, 0},
        {"Bravo breaks first", heldAtWill, "Select empires",
         [=] {
             Word(1, 0) = 0;
             Word(0, 1) = WithTreatyAction(atWill, TreatyAction::Broken);
         },
         "B\r", "Your relations with Bravo changed while you answered.", 0,
         WithTreatyAction(atWill, TreatyAction::Broken)},
    };
    for (const RaceCase& race : cases)
        Check(race, [] { BreakTreaty(At(0), Caller()); });
}

} // namespace
} // namespace qel
