// Breaking treaties: at will when nothing binds any more, otherwise by
// sending word, which the partner reads as dishonour.
#include "diplomacy/diplomacy.h"
#include "diplomacy/partners.h"
#include "empire/empire_table.h"
#include "terminal/prompts.h"

namespace qel {

namespace {

// An action in the partner's word is one this ruler left there, so that word decides the case.
// `words` is passed by value but holds references, so each assignment changes the empires' records
// themselves.
void BreakBindingTreaty(Empire& partner, TreatyPair words, OutputStream& out)
{
    switch (TreatyActionOf(words.theirs)) {
    case TreatyAction::Proposed:
        out << "You have proposed a " << kLightCyan << TreatyDescription(words.theirs) << NormalColor << " to ";
        WriteName(out, partner, kWhite) << ".  ";
        if (AskYesNo("Do you wish to cancel the proposal", Enter::MeansNo)) {
            // The proposal overwrote only the partner's word. The ruler's own word still holds the
            // terms in force before it, so the partner's word is restored from there.
            words.mine = WithTreatyAction(words.mine, TreatyAction::None);
            words.theirs = words.mine;
        }
        break;
    case TreatyAction::Broken:
        out << "You have already sent word that you wish to break the treaty!\n";
        break;
    default:
        // The ruler's own word stays as it is until the partner's next ProcessDiplomacy empties
        // both; days left in the partner's word make that message say "dishonorably".
        words.theirs = WithTreatyAction(words.theirs, TreatyAction::Broken);
        out << "You send word that you wish to break the treaty.\n";
        break;
    }
}

void BreakWith(Empire& empire, Empire& partner, OutputStream& out)
{
    WritePartnerLetter(out, partner);
    TreatyPair words = WordsBetween(empire, partner);
    if (TreatyType(words.mine) == TreatyKind::None) {
        out << "You have no relations with ";
        WriteName(out, partner, kWhite) << "!\n";
    } else if (TreatyTimeLeft(words.mine) == 0) {
        out << "You break the " << kLightCyan << TreatyDescription(words.mine) << NormalColor << ".\n";
        // With no days left the ruler's side ends at once, while the partner's word keeps its type
        // and carries the news.
        words.mine = 0;
        words.theirs = WithTreatyAction(words.theirs, TreatyAction::Broken);
    } else {
        BreakBindingTreaty(partner, words, out);
    }
}

} // namespace

void BreakTreaty(Empire& empire, OutputStream& out)
{
    if (empire.empireNumber < 0 || empire.empireNumber >= kEmpireSlots)
        return;
    const EmpireSet partners = ChoosePartners(empire);
    for (int slot = 0; slot < kEmpireSlots; ++slot)
        if (partners.Has(slot))
            BreakWith(empire, Empires()[static_cast<std::size_t>(slot)], out);
}

} // namespace qel
