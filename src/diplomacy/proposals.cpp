// Proposing treaties: the terms, the partners, and the checks that keep a
// proposal from overwriting what is pending without the ruler's consent.
#include <optional>

#include "diplomacy/diplomacy.h"
#include "diplomacy/partners.h"
#include "empire/empire_table.h"
#include "economy/amount_prompt.h"
#include "terminal/prompts.h"

namespace qel {

namespace {

constexpr int kCustomShareLimit = 60;
// Offered as the default for both shares, whatever room the first answer left.
constexpr int kCustomShareDefault = 10;

// One set of terms serves all partners chosen in a single ProposeTreaty call. Zero days means a
// treaty without a term, which either side can later end at will.
struct Terms {
    int type;
    int days = 0;
    TreatyShares shares;
};

int AskDays(OutputStream& out)
{
    out << "How many days?  ";
    WriteMax(out, kMaxTreatyDays) << "  ";
    return static_cast<int>(ReadAmount(kMaxTreatyDays, 0));
}

TreatyShares AskCustomShares(OutputStream& out)
{
    out << "In a Custom Treaty, you may set the percentage of soldiers and "
        << "heavy cruisers that are sent in the event of your treaty partner "
        << "being attacked.  "
        << "The total percentage of cruisers and soldiers can be up to 60%.\n";
    TreatyShares shares;
    // Both questions are repeated until the sum fits. With 55% soldiers the room is 5, yet the
    // default passed for cruisers is still 10, and 55 + 10 = 65 would be asked again.
    do {
        out << "Percentage of soldiers to send:  ";
        shares.soldierPercent = static_cast<int>(ReadAmount(kCustomShareLimit, kCustomShareDefault));
        out << "Percentage of cruisers to send:  ";
        const int room = kCustomShareLimit - shares.soldierPercent;
        shares.cruiserPercent = static_cast<int>(ReadAmount(room, kCustomShareDefault));
    } while (shares.soldierPercent + shares.cruiserPercent > kCustomShareLimit);
    return shares;
}

Terms AskTerms(int type, OutputStream& out)
{
    // Braced initializers are evaluated from left to right, so the days are asked before any
    // shares. The default shares stand for the fixed types; a custom treaty has 0/0 there and gets
    // the ruler's figures.
    Terms terms{type, AskDays(out), DefaultShares(type)};
    if (type == TreatyKind::Custom)
        terms.shares = AskCustomShares(out);
    return terms;
}

void WriteDaysLeft(OutputStream& out, std::uint32_t word)
{
    if (TreatyTimeLeft(word) != 0)
        out << " for " << TreatyTimeLeft(word) << " turns";
}

// Whether a proposal from `empire` to `partner` may go ahead. Every refusal
// is told and changes nothing.
bool ProposalAllowed(const Empire& empire, const Empire& partner, const Terms& terms, OutputStream& out)
{
    // The partner's word shows what this ruler has already sent and is the one a new proposal
    // would overwrite. The ruler's own word shows the terms in force.
    const std::uint32_t theirs = partner.treaties[static_cast<std::size_t>(empire.empireNumber)];
    const std::uint32_t mine = empire.treaties[static_cast<std::size_t>(partner.empireNumber)];
    // The partner has not yet read this rejection, and a new proposal would replace the notice.
    if (TreatyActionOf(theirs) == TreatyAction::Rejected) {
        out << "You just rejected ";
        WriteName(out, partner, NormalColor) << "'s treaty.  ";
        if (!AskYesNo("Do you wish to send a new treaty instead", Enter::MeansNo))
            return false;
    }
    // ProposeTreaty has already checked the proposer; this check covers the partner, so one chosen
    // empire can be refused while the others still get the offer.
    if (IsWeaponsMaster(partner) && IsDefenseTreaty(terms.type)) {
        WriteName(out, partner, NormalColor)
            << " is the Weapons Master; you cannot get a defense treaty with today's Weapons Master.\n";
        return false;
    }
    bool earlierAction = false;
    if (TreatyActionOf(theirs) == TreatyAction::Proposed) {
        out << "You have already proposed a " << kLightCyan << TreatyDescription(theirs) << NormalColor;
        WriteDaysLeft(out, theirs);
        out << " to ";
        WriteName(out, partner, NormalColor) << "!\n";
        earlierAction = true;
    }
    if (TreatyActionOf(theirs) == TreatyAction::Broken) {
        out << "You have sent word that you would like to break a treaty!\n";
        earlierAction = true;
    }
    // Only a proposal that adds nothing is stopped: with 30 days left, the same type for 20 or 30
    // days is refused, while 40 days goes through. With an earlier action pending, the question
    // below decides instead.
    if (!earlierAction && TreatyType(mine) == terms.type && TreatyTimeLeft(mine) >= terms.days) {
        out << "You already have a " << kLightCyan << TreatyDescription(mine) << NormalColor;
        WriteDaysLeft(out, mine);
        out << " with ";
        WriteName(out, partner, NormalColor) << "!\n";
        return false;
    }
    // Without an earlier action the proposal goes ahead unasked, as `||` stops before the prompt.
    return !earlierAction || AskYesNo("Replace previous actions", Enter::MeansNo);
}

void SendProposal(const Empire& empire, Empire& partner, const Terms& terms, OutputStream& out)
{
    WritePartnerLetter(out, partner);
    // Only the partner's word is written. The ruler's own word keeps the old terms, from which a
    // cancellation or a rejection restores the partner's. In this initializer the cruiser share
    // comes before the soldier share.
    partner.treaties[static_cast<std::size_t>(empire.empireNumber)] =
        Treaty{terms.days, terms.type, TreatyAction::Proposed, terms.shares.cruiserPercent, terms.shares.soldierPercent}
            .Word();
    out << kLightCyan << TreatyName(terms.type) << NormalColor << " proposed";
    if (terms.days >= 1)
        out << " for " << kLightCyan << terms.days << NormalColor << " days";
    out << ".\n";
}

} // namespace

void ProposeTreaty(Empire& empire, int type, OutputStream& out)
{
    if (empire.empireNumber < 0 || empire.empireNumber >= kEmpireSlots)
        return;
    if (IsDefenseTreaty(type) && IsWeaponsMaster(empire)) {
        out << "You cannot get a defense treaty while you are the Weapons Master!\n";
        return;
    }
    const TreatyShares defaults = DefaultShares(type);
    if (defaults.soldierPercent != 0 || defaults.cruiserPercent != 0)
        out << "This treaty will provide " << defaults.soldierPercent << "% soldier defense and "
            << defaults.cruiserPercent << "% cruiser defense.\n";
    const EmpireSet partners = ChoosePartners(empire);
    // Filled at the first chosen partner, so the ruler is asked for terms once however many
    // partners there are, and not at all when none were chosen.
    std::optional<Terms> terms;
    for (int slot = 0; slot < kEmpireSlots; ++slot) {
        if (!partners.Has(slot))
            continue;
        if (!terms)
            terms = AskTerms(type, out);
        Empire& partner = Empires()[static_cast<std::size_t>(slot)];
        if (ProposalAllowed(empire, partner, *terms, out))
            SendProposal(empire, partner, *terms, out);
    }
}

} // namespace qel
