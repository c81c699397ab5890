// Breaking treaties: at will when nothing binds any more, otherwise by
// sending word, which the partner reads as dishonour.
#include "diplomacy/diplomacy.h"
#include "diplomacy/partners.h"
#include "empire/empire_table.h"
#include "terminal/prompts.h"

namespace qel {

namespace {

// The ruler's proposal leaves the partner's word, which holds the treaty
// in force again.
void CancelProposal(Empire& empire, Empire& partner)
{
    TreatyPair words = WordsBetween(empire, partner);
    words.mine = WithTreatyAction(words.mine, TreatyAction::None);
    words.theirs = words.mine;
}

// The ruler's own proposal waits in the partner's word over a binding
// treaty: withdrawn on request, when the pair is still as it was asked
// about once the answer comes.
void OfferToCancel(Empire& empire, const TargetSeen& seen, const Empire& asked, OutputStream& out)
{
    const WordsSeen words = SeenWords(empire, asked);
    out << "You have proposed a " << kLightCyan << TreatyDescription(words.theirs) << NormalColor << " to ";
    WriteName(out, asked, kWhite) << ".  ";
    if (!AskYesNo("Do you wish to cancel the proposal", Enter::MeansNo))
        return;
    Empire* partner = PartnerStillThere(seen, out);
    if (partner != nullptr && WordsAsAsked(empire, *partner, words, out))
        CancelProposal(empire, *partner);
}

void BreakBindingTreaty(Empire& empire, const TargetSeen& seen, Empire& partner, OutputStream& out)
{
    TreatyPair words = WordsBetween(empire, partner);
    switch (TreatyActionOf(words.theirs)) {
    case TreatyAction::Proposed:
        OfferToCancel(empire, seen, partner, out);
        break;
    case TreatyAction::Broken:
        out << "You have already sent word that you wish to break the treaty!\n";
        break;
    default:
        words.theirs = WithTreatyAction(words.theirs, TreatyAction::Broken);
        out << "You send word that you wish to break the treaty.\n";
        break;
    }
}

// The partner as chosen and the pair's words as they stand once the choice
// is made; the break follows the words.
void BreakWith(Empire& empire, const TargetSeen& seen, OutputStream& out)
{
    Empire* partner = PartnerStillThere(seen, out);
    if (partner == nullptr)
        return;
    if (UnreadFrom(empire, *partner)) {
        SayRelationsChanged(*partner, out);
        return;
    }
    WritePartnerLetter(out, *partner);
    TreatyPair words = WordsBetween(empire, *partner);
    if (TreatyType(words.mine) == TreatyKind::None) {
        out << "You have no relations with ";
        WriteName(out, *partner, kWhite) << "!\n";
    } else if (TreatyTimeLeft(words.mine) == 0) {
        out << "You break the " << kLightCyan << TreatyDescription(words.mine) << NormalColor << ".\n";
        words.mine = 0;
        words.theirs = WithTreatyAction(words.theirs, TreatyAction::Broken);
    } else {
        BreakBindingTreaty(empire, seen, *partner, out);
    }
}

} // namespace

void BreakTreaty(Empire& empire, OutputStream& out)
{
    if (empire.empireNumber < 0 || empire.empireNumber >= kEmpireSlots)
        return;
    for (const TargetSeen& seen : ChoosePartners(empire))
        BreakWith(empire, seen, out);
}

} // namespace qel
