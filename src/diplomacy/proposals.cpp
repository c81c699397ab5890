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

// True (and the refusal shown) when the ruler is today's Weapons Master and
// the treaty lends forces.
bool RulerIsWeaponsMaster(const Empire& empire, int type, OutputStream& out)
{
    if (!IsDefenseTreaty(type) || !IsWeaponsMaster(empire))
        return false;
    out << "You cannot get a defense treaty while you are the Weapons Master!\n";
    return true;
}

// The same for the partner.
bool PartnerIsWeaponsMaster(const Empire& partner, int type, OutputStream& out)
{
    if (!IsDefenseTreaty(type) || !IsWeaponsMaster(partner))
        return false;
    WriteName(out, partner, NormalColor)
        << " is the Weapons Master; you cannot get a defense treaty with today's Weapons Master.\n";
    return true;
}

// Whether a proposal from `empire` to `partner` may go ahead. Every refusal
// is told and changes nothing.
bool ProposalAllowed(const Empire& empire, const Empire& partner, const Terms& terms, OutputStream& out)
{
    const std::uint32_t theirs = partner.treaties[static_cast<std::size_t>(empire.empireNumber)];
    const std::uint32_t mine = empire.treaties[static_cast<std::size_t>(partner.empireNumber)];
    if (TreatyActionOf(theirs) == TreatyAction::Rejected) {
        out << "You just rejected ";
        WriteName(out, partner, NormalColor) << "'s treaty.  ";
        if (!AskYesNo("Do you wish to send a new treaty instead", Enter::MeansNo))
            return false;
    }
    if (PartnerIsWeaponsMaster(partner, terms.type, out))
        return false;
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
    if (!earlierAction && TreatyType(mine) == terms.type && TreatyTimeLeft(mine) >= terms.days) {
        out << "You already have a " << kLightCyan << TreatyDescription(mine) << NormalColor;
        WriteDaysLeft(out, mine);
        out << " with ";
        WriteName(out, partner, NormalColor) << "!\n";
        return false;
    }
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

// What the ruler proposes to one partner: the partner and the pair's words
// as they were when the ruler was asked about them, and the terms.
struct ProposalOrder {
    TargetSeen partner;
    WordsSeen words;
    Terms terms;
};

// The checks that ask the ruler, on the pair as it stands now: an order, or
// none when the proposal was refused or the ruler declined.
std::optional<ProposalOrder> AskProposal(const Empire& empire, const TargetSeen& seen, const Terms& terms,
                                         OutputStream& out)
{
    const Empire* partner = PartnerStillThere(seen, out);
    if (partner == nullptr)
        return std::nullopt;
    if (UnreadFrom(empire, *partner)) {
        SayRelationsChanged(*partner, out);
        return std::nullopt;
    }
    ProposalOrder order{seen, SeenWords(empire, *partner), terms};
    if (!ProposalAllowed(empire, *partner, terms, out))
        return std::nullopt;
    return order;
}

// The partner, the pair's words and the Weapons Master rule looked at again
// once the last question is answered; then the proposal is stored.
void ApplyProposal(const Empire& empire, const ProposalOrder& order, OutputStream& out)
{
    Empire* partner = PartnerStillThere(order.partner, out);
    if (partner == nullptr || !WordsAsAsked(empire, *partner, order.words, out)
        || RulerIsWeaponsMaster(empire, order.terms.type, out)
        || PartnerIsWeaponsMaster(*partner, order.terms.type, out))
        return;
    SendProposal(empire, *partner, order.terms, out);
}

} // namespace

void ProposeTreaty(Empire& empire, int type, OutputStream& out)
{
    if (empire.empireNumber < 0 || empire.empireNumber >= kEmpireSlots || RulerIsWeaponsMaster(empire, type, out))
        return;
    const TreatyShares defaults = DefaultShares(type);
    if (defaults.soldierPercent != 0 || defaults.cruiserPercent != 0)
        out << "This treaty will provide " << defaults.soldierPercent << "% soldier defense and "
            << defaults.cruiserPercent << "% cruiser defense.\n";
    std::optional<Terms> terms;
    for (const TargetSeen& seen : ChoosePartners(empire)) {
        if (!terms)
            terms = AskTerms(type, out);
        if (const std::optional<ProposalOrder> order = AskProposal(empire, seen, *terms, out))
            ApplyProposal(empire, *order, out);
    }
}

} // namespace qel
