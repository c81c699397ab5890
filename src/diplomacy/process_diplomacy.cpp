// The ruler learns what the other empires did with their treaties since the
// last visit, and answers their proposals.
#include "diplomacy/diplomacy.h"
#include "diplomacy/partners.h"
#include "empire/empire_table.h"
#include "empire/target_seen.h"
#include "terminal/prompts.h"

namespace qel {

namespace {

// The limit itself is still allowed: 500 planets leave an offer alone, 501 change it.
constexpr int kWeaponsMasterPlanetLimit = 500;
constexpr ColorPair kLightRed{12};

// Handles a break by the other empire, whether it ended its own side at once or only sent word.
// Days left in the ruler's word mean that the treaty was still binding, hence "dishonorably".
// Emptying both words also ends the side the breaker had left standing.
void TreatyBroken(Empire& empire, Empire& other, OutputStream& out)
{
    TreatyPair words = WordsBetween(empire, other);
    WriteName(out, other, kWhite) << " has ";
    if (TreatyTimeLeft(words.mine) != 0)
        out << "dishonorably ";
    out << "broken a treaty with you!\n";
    words.mine = 0;
    words.theirs = 0;
}

// A Weapons Master of a large empire may take no defense treaty: what is
// offered arrives as neutrality.
void LimitWeaponsMaster(const Empire& empire, std::uint32_t& mine, OutputStream& out)
{
    if (!IsWeaponsMaster(empire) || empire.TotalPlanets() <= kWeaponsMasterPlanetLimit
        || !IsDefenseTreaty(TreatyType(mine)))
        return;
    out << "Because you are the Weapons Master, the treaty has been changed to Neutrality.\n";
    // Only the type and the shares change. The days and the pending action survive, so the word is
    // still a proposal; as `mine` is a reference, the announcement and the answer both use the
    // changed terms.
    Treaty treaty = Treaty::FromWord(mine);
    treaty.type = TreatyKind::Neutrality;
    treaty.soldierPercent = 0;
    treaty.cruiserPercent = 0;
    mine = treaty.Word();
}

void AnnounceProposal(const Empire& other, std::uint32_t mine, OutputStream& out)
{
    WriteName(out, other, kWhite) << " proposes a " << kLightCyan << TreatyName(TreatyType(mine)) << NormalColor;
    if (TreatyTimeLeft(mine) != 0)
        out << " for " << kLightCyan << TreatyTimeLeft(mine) << NormalColor << " days";
    out << ".\n";
    if (TreatyType(mine) == TreatyKind::Custom)
        out << "It involves " << kLightCyan << TreatySoldierPercent(mine) << NormalColor << "% soldier defense and "
            << kLightCyan << TreatyCruiserPercent(mine) << NormalColor << "% cruiser defense.\n";
}

// The proposer learns of the rejection through its own word, which carries
// the proposed type and days until its next visit, with the type's default
// shares (none for a custom treaty).
std::uint32_t RejectionNotice(std::uint32_t proposal)
{
    // A custom offer of 30% soldiers and 20% cruisers for 10 days goes back as a custom type with
    // 10 days and 0%/0%, and is described to the proposer that way.
    Treaty notice = Treaty::FromWord(proposal);
    notice.action = TreatyAction::Rejected;
    const TreatyShares shares = DefaultShares(notice.type);
    notice.soldierPercent = shares.soldierPercent;
    notice.cruiserPercent = shares.cruiserPercent;
    return notice.Word();
}

// The ruler's answer to a proposal: the proposer and the pair's words as
// they were when "Do you accept" was asked.
struct ProposalAnswer {
    TargetSeen proposer;
    WordsSeen words;
    bool accept = false;
};

// The proposer and the words looked at again once the ruler answered: a
// proposal withdrawn or replaced meanwhile is not the one answered.
void ApplyAnswer(Empire& empire, const ProposalAnswer& answer, OutputStream& out)
{
    Empire* other = StillThereOrSay(Empires(), answer.proposer, out);
    if (other == nullptr || !WordsAsAsked(empire, *other, answer.words, out))
        return;
    TreatyPair words = WordsBetween(empire, *other);
    if (answer.accept) {
        out << kLightGreen << "Treaty Accepted";
        words.theirs = WithTreatyAction(words.mine, TreatyAction::Accepted);
        words.mine = WithTreatyAction(words.mine, TreatyAction::None);
    } else {
        out << kLightRed << "Treaty Rejected";
        const std::uint32_t proposal = words.mine;
        words.mine = WithTreatyAction(words.theirs, TreatyAction::None);
        words.theirs = RejectionNotice(proposal);
    }
    out << NormalColor << ".\n";
}

void TreatyOffered(Empire& empire, Empire& other, OutputStream& out)
{
    std::uint32_t& mine = empire.treaties[static_cast<std::size_t>(other.empireNumber)];
    LimitWeaponsMaster(empire, mine, out);
    AnnounceProposal(other, mine, out);
    ProposalAnswer answer{SeenIn(other), SeenWords(empire, other)};
    answer.accept = AskYesNo("Do you accept", Enter::MeansYes);
    ApplyAnswer(empire, answer, out);
}

// Runs on the proposer's visit. Its word received the agreed terms when the partner accepted, so
// only the marks need clearing.
void TreatyAccepted(Empire& empire, Empire& other, OutputStream& out)
{
    TreatyPair words = WordsBetween(empire, other);
    WriteName(out, other, kLightCyan) << " accepts the " << kLightCyan << TreatyDescription(words.mine) << NormalColor
                                      << ".\n";
    words.mine = WithTreatyAction(words.mine, TreatyAction::None);
    words.theirs = WithTreatyAction(words.theirs, TreatyAction::None);
}

// Runs on the proposer's visit, after TreatyOffered replaced its word with the rejection notice.
// The notice supplies the text shown here and is then discarded.
void TreatyRefused(Empire& empire, Empire& other, OutputStream& out)
{
    TreatyPair words = WordsBetween(empire, other);
    WriteName(out, other, kLightCyan) << " rejects the " << kLightCyan << TreatyDescription(words.mine)
                                      << NormalColor << " proposal.\n";
    // The partner's word still holds the treaty in force before the proposal.
    words.mine = WithTreatyAction(words.theirs, TreatyAction::None);
}

} // namespace

// Actions in the ruler's own words come from the others, so these are the ones examined. Each
// handler clears the action it deals with, so the second run before the menu does not repeat what
// the first one told.
void ProcessDiplomacy(Empire& empire, OutputStream& out)
{
    // The number is used as an index into the other empires' treaties, so a record without a valid
    // slot is turned away.
    if (empire.empireNumber < 0 || empire.empireNumber >= kEmpireSlots)
        return;
    for (int slot = 0; slot < kEmpireSlots; ++slot) {
        Empire& other = Empires()[static_cast<std::size_t>(slot)];
        if (slot == empire.empireNumber || !other.InUse())
            continue;
        switch (TreatyActionOf(empire.treaties[static_cast<std::size_t>(slot)])) {
        case TreatyAction::Broken:
            TreatyBroken(empire, other, out);
            break;
        case TreatyAction::Proposed:
            TreatyOffered(empire, other, out);
            break;
        case TreatyAction::Accepted:
            TreatyAccepted(empire, other, out);
            break;
        case TreatyAction::Rejected:
            TreatyRefused(empire, other, out);
            break;
        default:
            break;
        }
    }
}

} // namespace qel
