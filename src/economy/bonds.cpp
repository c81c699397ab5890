/*
 * Runs the investments menus: listing what an empire holds, buying bonds and setting the terms of
 * its own bonds. The terms live in the Empire record, where ConfigureBonds writes them and the
 * buying menu reads them; a bondPrice of 0 means no offer. A purchase has two halves: the Buy
 * functions show the offer and ask for a count, then the Apply functions measure that count
 * against the empires as they stand after the answer. Only then does money move, and the purchase
 * becomes one EventBank that pays out at maturity.
 */
#include "economy/bonds.h"

#include <algorithm>
#include <string>
#include <vector>

#include "config/resource.h"
#include "config/settings.h"
#include "economy/amount_prompt.h"
#include "economy/bank_investment.h"
#include "empire/report_text.h"
#include "empire/target_seen.h"
#include "screens/menu.h"
#include "terminal/output_stream.h"
#include "terminal/prompts.h"

namespace qel {

namespace {

// At 10,000 credits each, this many bonds pay 2,000,000,000, which still fits the 32-bit amount of
// an EventBank.
constexpr std::int64_t kMostTreasuryBonds = 200'000;
constexpr std::int64_t kLimit = Money::kLimit;
const MenuColors kInvestmentColors{14, 8, 7, 15, 7, 7, 7, 7, 7, 7};

// kTreasury shares the buying menu with empire numbers, so it must stay outside 0 to kEmpireSlots
// - 1.
enum InvestmentId : int { kList = 'S', kInvest = 'I', kConfigure = 'C', kCancel = 'K', kTreasury = 100 };

// The name of an empire's bonds; a stored name may fill all 32 bytes.
std::string_view BondName(const Empire& e)
{
    const char* begin = e.bondName.data();
    // The view points into the empire itself, so it follows changes to bondName and must not
    // outlive the empire.
    return std::string_view(begin, static_cast<std::size_t>(std::find(begin, begin + e.bondName.size(), '\0') - begin));
}

bool PlayerInvestmentsOn() { return Resource(Setting::BankPlayerInvestments).AsBool(); }

void WriteMoney(const Empire& e, OutputStream& out) { Highlight(out << "You have ", e.money.Value()) << " credits.\n"; }

void Title(std::string_view name, int color, int ruleColor, OutputStream& out)
{
    out << " * " << ColorPair{color} << name << NormalColor << "\n";
    out.Rule(40, ColorPair{ruleColor});
}

std::int64_t AskHowMany(std::int64_t most, OutputStream& out)
{
    WriteMax(out << "How many would you like?  ", most) << " ";
    return ReadAmount(most);
}

void Notify(std::int64_t bonds, std::int64_t year, OutputStream& out)
{
    Highlight(out << "You will be notified when your ", bonds) << " bonds mature.  (Sometime after year ";
    Highlight(out, year) << ".)\n";
}

// Treasury Bonds of `wanted`, held to what the money buys now.
void ApplyTreasuryBonds(Empire& e, std::int64_t wanted, int term, OutputStream& out)
{
    // The money is read again here because it may have changed since the question: 20,000 credits
    // now buy 2 bonds for 17,000, whatever was asked for.
    const std::int64_t bought = std::min({wanted, e.money.Value() / kTreasuryBondPrice, kMostTreasuryBonds});
    if (bought < 1)
        return;
    // The whole purchase is one investment holding the total payoff, not one for each bond; issuer
    // -1 means that no empire has to pay for it.
    EventBank bonds(e.empireNumber, kTreasuryBondsName, bought * kTreasuryBondValue, e.year + term, -1);
    bonds.SetDelay(0, 1, 0);
    (void)ScheduleInvestment(bonds);
    e.money -= bought * kTreasuryBondPrice;
    Notify(bought, std::int64_t{e.year} + term, out);
}

void BuyTreasuryBonds(Empire& e, const BankTerms& terms, OutputStream& out)
{
    // Fixed before the question, so the bonds are booked with the same number of turns the ruler
    // is shown.
    const int term = TreasuryBondTerm(terms.turnsPerInterval, terms.interestRate);
    Title(kTreasuryBondsName, 12, 4, out);
    out << "The Galactic Coordinator offers 10,000 credit bonds that you can purchase for only 8,500 credits!  "
           "They automatically deposit their value in the bank after ";
    Highlight(out, term) << " turns, or 1 (real) hour, whichever is later.\n";
    const std::int64_t wanted = AskHowMany(std::min(e.money.Value() / kTreasuryBondPrice, kMostTreasuryBonds), out);
    ApplyTreasuryBonds(e, wanted, term, out);
}

// How many of `wanted` bonds the seller can take the money for: what its
// purse and bank can still hold.
std::int64_t BondsTheSellerCanTake(const Empire& seller, std::int64_t wanted, std::int64_t price)
{
    // Both rooms count because the payment fills the purse and then the bank. With 5,000 free in
    // the purse, a full bank and a price of 1,000, the seller can take 5 bonds. The price must be
    // above 0.
    const std::int64_t room = std::max<std::int64_t>(0, kLimit - seller.money.Value()) +
                              std::max<std::int64_t>(0, kLimit - seller.bank.Value());
    return std::min(wanted, room / price);
}

// An empire's offer as the buyer was shown it.
struct BondOffer {
    std::int64_t price = 0;
    std::int64_t payoff = 0;
    std::int64_t turns = 0;
    std::int64_t hours = 0;

    // Taken once when the offer is shown and again when the order is applied; a difference means
    // the seller changed the terms in between.
    static BondOffer Of(const Empire& seller)
    {
        return {seller.bondPrice, seller.bondPayoff, seller.bondTurns, seller.bondHours};
    }
    // Compares the four terms only: a new name or a new maximum for sale does not void an order.
    bool operator==(const BondOffer&) const = default;
};

// What the buyer agreed to. It identifies the seller by a TargetSeen instead of a pointer, so that
// ApplyBondOrder has to look the seller up again after the wait for an answer.
struct BondOrder {
    TargetSeen seller;
    BondOffer offer;
    std::int64_t count = 0;
};

// How many of the order's bonds can be bought now: what the buyer's money
// pays for, what the seller still offers, and what its purse and bank can
// still hold.
std::int64_t BondsAvailableNow(const Empire& buyer, const Empire& seller, const BondOrder& order)
{
    const std::int64_t price = order.offer.price;
    // With a maximum of 10 and 7 outstanding, 3 are open. A seller who lowers the maximum below
    // the outstanding count makes this negative, which the bound of 0 below absorbs.
    const std::int64_t open = std::int64_t{seller.bondMaxPerPurchase} - seller.bondsOutstanding;
    return std::max<std::int64_t>(0, std::min({BondsTheSellerCanTake(seller, order.count, price),
                                               buyer.money.Value() / price, open}));
}

void ApplyBondOrder(Empire& buyer, EmpireTable& empires, const BondOrder& order, OutputStream& out)
{
    // Nothing has been changed up to this point, so each early return below leaves both empires as
    // they were.
    Empire* seller = StillThereOrSay(empires, order.seller, out);
    if (!seller)
        return;
    // This check also lets the code below use the order's price and the seller's current payoff,
    // turns and hours side by side, as they are known to agree.
    if (BondOffer::Of(*seller) != order.offer) {
        out << BondName(*seller) << " are no longer offered on those terms.\n";
        return;
    }
    std::int64_t bought = order.count;
    const std::int64_t taken = BondsAvailableNow(buyer, *seller, order);
    if (taken < bought) {
        bought = taken;
        Highlight(out << "Your financial team could only acquire ", bought) << " bonds at this time.\n";
        if (bought < 1)
            return;
    }
    const std::int64_t paid = bought * order.offer.price;
    PayIntoCashThenBank(seller->money, seller->bank, paid);
    buyer.money -= paid;
    // The count bought is at most what was open, so the sum stays within bondMaxPerPurchase and
    // the narrowing loses nothing.
    seller->bondsOutstanding = static_cast<std::int16_t>(seller->bondsOutstanding + bought);
    // With the largest values ConfigureBonds asks for, 1,000 bonds paying 2,000,000 each, the
    // amount is 2,000,000,000 and still fits in 32 bits.
    EventBank bonds(buyer.empireNumber, BondName(*seller), bought * seller->bondPayoff,
                    buyer.year + seller->bondTurns, seller->empireNumber);
    bonds.SetDelay(0, seller->bondHours, 0);
    (void)ScheduleInvestment(bonds);
    Notify(bought, std::int64_t{buyer.year} + seller->bondTurns, out);
}

void BuyEmpireBonds(Empire& buyer, EmpireTable& empires, const TargetSeen& chosen, OutputStream& out)
{
    const Empire* seller = StillThereOrSay(empires, chosen, out);
    // The offer may have been withdrawn while the menu was open; a price of 0 would also be
    // divided by below.
    if (!seller || seller->bondPrice <= 0)
        return;
    const std::int64_t price = seller->bondPrice;
    // The seller's room for the money is left out of this maximum. ApplyBondOrder checks it, so a
    // ruler may be told that fewer bonds could be acquired than were asked for.
    const std::int64_t most = std::min<std::int64_t>(buyer.money.Value() / price,
                                                     seller->bondMaxPerPurchase - seller->bondsOutstanding);
    Title(BondName(*seller), 9, 1, out);
    Highlight(out << "These bonds are available for ", price) << " credits.  They pay ";
    Highlight(out, seller->bondPayoff) << " credits after either ";
    Highlight(out, seller->bondTurns) << " turns or ";
    Highlight(out, seller->bondHours) << " (real) hours, whichever is later.\n";
    // A braced list is evaluated from left to right, so the seller and the terms are recorded
    // before the ruler answers. Recorded afterwards, they would hide a change made during the
    // wait.
    const BondOrder order{SeenIn(*seller), BondOffer::Of(*seller), AskHowMany(most, out)};
    if (order.count >= 1)
        ApplyBondOrder(buyer, empires, order, out);
}

int ChooseInvestment(const Empire& e, const EmpireTable& empires, OutputStream& out)
{
    Menu menu("Investments.Buy", "Make an Investment", kInvestmentColors);
    menu.AddItem(kTreasuryBondsName, '$', kTreasury);
    for (const Empire& seller : empires) {
        if (!seller.InUse() || seller.bondPrice <= 0)
            continue;
        // An offer that is sold out, or the ruler's own, is still listed but gets no letter to
        // choose it by.
        const bool open = seller.bondsOutstanding < seller.bondMaxPerPurchase && seller.empireNumber != e.empireNumber;
        menu.AddItem(BondName(seller), open ? seller.Letter() : '\0', seller.empireNumber);
    }
    // Up to 7 items stay in one column, 8 to 14 take two and 15 or more take three.
    menu.SetMaxColumns(menu.ItemCount() > 14 ? 3 : menu.ItemCount() > 7 ? 2 : 1);
    WriteMoney(e, out);
    return menu.Run(MenuDisplay::Full);
}

void WriteInvestment(int number, const EventBank& investment, OutputStream& out)
{
    // Rounds to the nearest hour: 5,400 seconds left show as 2 and 1,700 as 0. An investment past
    // its fire time that still waits for its year also shows 0.
    const std::int64_t hours = std::max<std::int64_t>(0, (std::int64_t{investment.fireTime} - Now() + 1800) / 3600);
    out << ColorPair{10};
    out.RightWidth(3) << number;
    out.Width(0) << NormalColor;
    Highlight(out.RightWidth(14), investment.amount);
    out.RightWidth(7) << investment.maturityYear;
    out.RightWidth(7) << hours;
    out.Width(0) << "  " << investment.Name() << "\n";
}

// A value within 0 to `most`, the current one offered as the default.
template <typename T>
void AskValue(const char* question, T& value, std::int64_t most, OutputStream& out)
{
    // The answer is narrowed to the type of the field, so the caller's maximum must fit in T.
    WriteDefault(out << question, value) << " ";
    value = static_cast<T>(ReadAmount(most, value));
}

void OfferFirstBonds(Empire& e)
{
    // Withdrawing an offer only clears the price, so a name chosen for an earlier offer is kept.
    if (e.bondName[0] == '\0') {
        const std::string name = std::string(1, e.Letter()) + " Bonds";
        std::copy(name.begin(), name.end(), e.bondName.begin());
    }
    // Starts from the price and payoff of a Treasury Bond. bondsOutstanding is left alone, so
    // bonds sold under an earlier offer still count against the new maximum.
    e.bondPrice = 8'500;
    e.bondPayoff = 10'000;
    e.bondTurns = 10;
    e.bondHours = 1;
    e.bondMaxPerPurchase = 1;
}

void AskBondName(Empire& e, OutputStream& out)
{
    if (!AskYesNo("Do you wish to change the name", Enter::MeansNo))
        return;
    out << "Enter a name for your bonds: (please make it plural)\n> ";
    // 31 characters leave the last of the 32 bytes for the closing zero.
    const String name = ReadLine(31);
    if (name.empty())
        return;
    // Cleared first because the copy writes no closing zero: a shorter name would otherwise keep
    // the tail of the longer one before it.
    e.bondName.fill('\0');
    std::copy_n(name.begin(), std::min<std::size_t>(name.size(), e.bondName.size() - 1), e.bondName.begin());
}

} // namespace

void ConfigureBonds(Empire& e, OutputStream& out)
{
    if (e.bondPrice == 0) {
        out << "You are not currently offering any bonds.\n";
        if (!AskYesNo("Do you wish to offer bonds", Enter::MeansNo))
            return;
        OfferFirstBonds(e);
    }
    out << "Your empire currently offers " << BondName(e) << " for ";
    Highlight(out, e.bondPrice) << " credits, which pays ";
    Highlight(out, e.bondPayoff) << " credits when it matures.\n";
    Highlight(out << "The bonds mature after after ", e.bondTurns) << " turns and ";
    Highlight(out, e.bondHours) << " (real) hours.\n";
    AskBondName(e, out);
    // Each answer goes straight into the empire, before the terms as a whole are checked; a
    // refusal further down withdraws the offer by setting the price to 0.
    AskValue("How much should each bond cost?  ", e.bondPrice, 1'000'000, out);
    AskValue("How much should be paid when the bond matures?  ", e.bondPayoff, 2'000'000, out);
    out << "You can set the maturity date in terms of game turns, (real) hours, or both.  Set 0 if you do not "
           "want one or the other.\n";
    AskValue("What is the number of turns before maturity?  ", e.bondTurns, 100, out);
    AskValue("What is the minimum number of hours before maturity?  ", e.bondHours, 240, out);
    // BondOfferAllowed would refuse this too, but with a message about profit that does not fit
    // the case.
    if (e.bondTurns == 0 && e.bondHours == 0) {
        out << "You have specified 0 for both turns and hours.\n";
        e.bondPrice = 0;
        return;
    }
    if (!BondOfferAllowed(e.bondPrice, e.bondPayoff, e.bondTurns, e.bondHours)) {
        out << "The Galactic Coordinator does not permit you to create such a bond.  It thinks your bonds are too "
               "profitable.  Try lowering your payoff and try again.\n";
        e.bondPrice = 0;
        return;
    }
    AskValue("How many bonds can be bought (maximum) at a time?  ", e.bondMaxPerPurchase, 1'000, out);
}

int TreasuryBondTerm(int turnsPerInterval, int interestRate)
{
    // At 10 turns per interval and a rate of 5, each step adds about half a per cent; the goal
    // takes 33 steps, which gives 16 turns. The lower bound of 1 keeps the divisor above 0.
    const std::int64_t spread = std::int64_t{std::max(turnsPerInterval, 1)} * 100;
    std::int64_t value = 8'500'000;
    int steps = 0;
    // The step limit ends the loop when the value does not grow: a rate of 0 runs all 200 steps
    // and gives 100 turns.
    while (value <= 9'999'999 && steps < 200) {
        value += value / spread * interestRate;
        ++steps;
    }
    return std::max(steps / 2, 5);
}

bool BondOfferAllowed(std::int64_t price, std::int64_t payoff, int turns, int hours)
{
    // A turn weighs as much as three hours. For 8,500 paying 10,000 after 10 turns and 1 hour the
    // span is 31, and 1,500 / 31 x 30 comes to 1,440, so the price passes. For 1,000 paying 10,000
    // after 1 turn it comes to 90,000 and the offer is refused.
    const std::int64_t span = std::int64_t{turns} * 3 + hours;
    // The span is tested first, which keeps the division from running with 0.
    return span > 0 && price >= (payoff - price) / span * 30;
}

void ListInvestments(const Empire& e, OutputStream& out)
{
    const std::vector<EventBank> held = InvestmentsOf(e.empireNumber);
    if (held.empty()) {
        out << "You have no investments.\n";
        return;
    }
    // The widths 3, 14, 7 and 7 match those in WriteInvestment; change them together or the
    // columns drift apart.
    out << ColorPair{10} << "###" << ColorPair{15};
    out.RightWidth(14) << "Credits";
    out.RightWidth(7) << "Turn";
    out.RightWidth(7) << "Hours";
    out.Width(0) << NormalColor << "\n";
    SeparatorLine(out);
    int number = 0;
    for (const EventBank& investment : held)
        WriteInvestment(++number, investment, out);
    SeparatorLine(out);
}

void MakeInvestment(Empire& e, EmpireTable& empires, const BankTerms& terms, OutputStream& out)
{
    if (!PlayerInvestmentsOn()) {
        BuyTreasuryBonds(e, terms, out);
        return;
    }
    // The sellers as the menu shows them: one may leave while the ruler
    // chooses.
    std::vector<TargetSeen> listed;
    // Slots not in use are recorded too, because the empire number returned by the menu is used as
    // the index into this list.
    for (const Empire& seller : empires)
        listed.push_back(SeenIn(seller));
    const int id = ChooseInvestment(e, empires, out);
    // Any result that is neither Treasury Bonds nor an empire number ends the visit without a
    // purchase.
    if (id == kTreasury)
        BuyTreasuryBonds(e, terms, out);
    else if (id >= 0 && id < kEmpireSlots)
        BuyEmpireBonds(e, empires, listed[static_cast<std::size_t>(id)], out);
}

void Investments(Empire& e, EmpireTable& empires, const BankTerms& terms, OutputStream& out)
{
    if (!PlayerInvestmentsOn()) {
        MakeInvestment(e, empires, terms, out);
        return;
    }
    for (;;) {
        // Built anew on each pass, since configuring or cancelling decides whether the cancel item
        // belongs in it.
        Menu menu("Investments", "Investments", kInvestmentColors);
        menu.AddItem("List investments", 'S', kList);
        menu.AddItem("Make an investment", 'I', kInvest);
        menu.AddItem("Configure your bonds", 'C', kConfigure);
        if (e.bondPrice > 0)
            menu.AddItem("Kancel bond offers", 'K', kCancel);
        WriteMoney(e, out);
        switch (menu.Run(MenuDisplay::Full)) {
        case kList: ListInvestments(e, out); break;
        case kInvest: MakeInvestment(e, empires, terms, out); break;
        case kConfigure: ConfigureBonds(e, out); break;
        case kCancel:
            // Only new sales stop. Bonds already sold are investments of their own in the event
            // file and are not touched here.
            if (AskYesNo("Do you wish to stop offering bonds", Enter::MeansNo))
                e.bondPrice = 0;
            break;
        default: return;
        }
    }
}

} // namespace qel
