/*
 * Builds a trade deal by questions and sends it off. SendFleet picks a receiver, fills one
 * TradingFleet with an offer and a demand, and passes it to Dispatch, which checks everything
 * again, stores the fleet and only then charges the empire. Until that point the answers change
 * the fleet object alone. TradeMenu repeats this while SendFleet returns true.
 */
#include <memory>
#include <string>

#include "diplomacy/treaty_word.h"
#include "economy/amount_prompt.h"
#include "empire/empire_table.h"
#include "empire/report_text.h"
#include "empire/target_seen.h"
#include "messages/messages.h"
#include "screens/empire_chooser.h"
#include "screens/menu.h"
#include "storage/stream_file.h"
#include "terminal/output_stream.h"
#include "terminal/prompts.h"
#include "trading/trading.h"
#include "trading/trading_goods.h"

namespace qel {

namespace {

// The largest 32-bit amount, since the fleet stores its goods in 32 bits. AskAmount also takes it
// as the sign that there is no maximum worth showing.
constexpr std::int64_t kLargestDemand = 2'147'483'647;
const MenuColors kTradeColors{14, 8, 7, 15, 7, 11, 10, 7, 7, 7};

bool Dead(const Empire& e) { return !e.InUse() || e.TotalPlanets() == 0 || e.population == 0; }

// Another empire in use, out of protection, that the sender has relations
// with.
bool Partner(const Empire& sender, const Empire& other)
{
    // The range test comes first because the slot indexes `sender.treaties` below. A negative year
    // marks an empire under protection.
    const int slot = other.empireNumber;
    if (slot < 0 || slot >= kEmpireSlots || slot == sender.empireNumber || !other.InUse() || other.year < 0)
        return false;
    return TreatyType(sender.treaties[static_cast<std::size_t>(slot)]) != TreatyKind::None;
}

// A dead sender gets an empty set, so it has nobody to trade with.
EmpireSet TradePartners(const Empire& sender)
{
    EmpireSet partners;
    if (Dead(sender))
        return partners;
    for (const Empire& other : Empires())
        if (Partner(sender, other))
            partners.Add(other.empireNumber);
    return partners;
}

// The receiver chosen before the questions, looked at again after them.
bool ReceiverStillThere(const Empire& sender, const TargetSeen& seen, OutputStream& out)
{
    // StillThereOrSay covers the receiver itself; the treaty is tested again here because
    // relations can end while the questions are being answered.
    const Empire* receiver = StillThereOrSay(Empires(), seen, out);
    if (receiver == nullptr)
        return false;
    if (Partner(sender, *receiver))
        return true;
    out << "You no longer have relations with ";
    out.PutUntranslated(receiver->Name());
    out << ".\n";
    return false;
}

// Returns null for a number outside the table. LoadOffer and StateDemand take that as the end of
// the list being edited.
const TradeItem* ItemNumbered(int number)
{
    for (const TradeItem& item : TradeItems())
        if (item.number == number)
            return &item;
    return nullptr;
}

// Gives one digit, item 4 the key '4', so item numbers must stay below 10.
char ItemKey(const TradeItem& item) { return static_cast<char>('0' + item.number); }

void WriteCarrierNeed(const Empire& e, const TradingFleet& fleet, OutputStream& out)
{
    const std::int64_t needed = fleet.CarriersNeeded();
    Highlight(out << "Current fleet requires ", needed) << " carriers.\n";
    // CarriersNeeded() already leaves out carriers inside the cargo, so those offered are added
    // back. With 1000 soldiers and 1 carrier offered and no demand, 1 more is needed, 2 in all; an
    // empire owning 1 is told it is 1 short.
    const std::int64_t excess = needed + fleet.offer[kGoodsCarriers] - e.carriers;
    if (excess > 0)
        out << "This is " << ColorPair(14, kKeepBackground) << excess << NormalColor
            << " more carriers than you have.\n";
}

int ChooseOfferItem(const Empire& e, const TradingFleet& fleet)
{
    Menu menu("Trading.Offer", "Your Offer", kTradeColors);
    if (MenuItem* heading = menu.AddItem("Item", '\0', 0)) {
        (void)heading->AddTextValue("Sending");
        (void)heading->AddTextValue("Owned");
    }
    for (const TradeItem& item : TradeItems())
        if (MenuItem* entry = menu.AddItem(item.label, ItemKey(item), item.number)) {
            (void)entry->AddNumberValue(fleet.offer[item.goods]);
            (void)entry->AddNumberValue(Owned(e, item.goods));
        }
    return menu.Run(MenuDisplay::Full);
}

int ChooseDemandItem(const TradingFleet& fleet)
{
    Menu menu("Trading.Demand", "Your Demands", kTradeColors);
    if (MenuItem* heading = menu.AddItem("Item", '\0', 0))
        (void)heading->AddTextValue("Demand");
    for (const TradeItem& item : TradeItems())
        if (MenuItem* entry = menu.AddItem(item.label, ItemKey(item), item.number))
            (void)entry->AddNumberValue(fleet.demand[item.goods]);
    return menu.Run(MenuDisplay::Full);
}

// Changes the amount in place. The current amount is shown as the default and also passed to
// ReadAmount.
void AskAmount(OutputStream& out, const TradeItem& item, const char* verb, std::int32_t& amount, std::int64_t max)
{
    Highlight(out << "New amount of ", item.label) << " to " << verb << "?  ";
    if (max == kLargestDemand)
        WriteDefault(out, amount);
    else
        WriteSuggestionAndMax(out, amount, ";", max);
    out << "  ";
    amount = static_cast<std::int32_t>(ReadAmount(max, amount));
}

void LoadOffer(const Empire& e, TradingFleet& fleet, OutputStream& out)
{
    // Each round shows the carrier need again, since the last answer may have changed it. Nothing
    // is taken from the empire here, so the owned column does not fall as the offer grows.
    for (;;) {
        WriteCarrierNeed(e, fleet, out);
        const TradeItem* item = ItemNumbered(ChooseOfferItem(e, fleet));
        if (!item)
            return;
        AskAmount(out, *item, "send", fleet.offer[item->goods], Owned(e, item->goods));
    }
}

void StateDemand(TradingFleet& fleet, OutputStream& out)
{
    for (;;) {
        const TradeItem* item = ItemNumbered(ChooseDemandItem(fleet));
        if (!item)
            return;
        AskAmount(out, *item, "demand", fleet.demand[item->goods], kLargestDemand);
    }
}

bool EnoughCarriers(const Empire& e, const TradingFleet& fleet, OutputStream& out)
{
    // The same sum as in WriteCarrierNeed: the carriers that fly the cargo plus those given away
    // as goods.
    if (e.carriers >= fleet.CarriersNeeded() + fleet.offer[kGoodsCarriers])
        return true;
    out << "You don't have enough carriers to send the fleet.\n";
    return false;
}

// Null means that the fleet travels without a message, either because messages are off or because
// the ruler declined.
std::unique_ptr<Message> OfferMessage(const Empire& sender, int receiver)
{
    if (!MessagesEnabled() || !AskYesNo("Attach a message", Enter::MeansNo))
        return nullptr;
    return ComposeMessageTo(sender, receiver);
}

// The fleet goes into the file before anything leaves the empire, so a
// fleet that could not be stored takes nothing with it.
void Dispatch(Empire& e, TradingFleet& fleet, const TargetSeen& receiver, OutputStream& out)
{
    fleet.toEmpire = static_cast<std::int16_t>(receiver.slot);
    fleet.fromEmpire = e.empireNumber;
    fleet.state = FleetState::Outbound;
    std::unique_ptr<Message> message = OfferMessage(e, receiver.slot);
    // Writing a message can take a while, so the receiver is checked after it and not before.
    if (!ReceiverStillThere(e, receiver, out))
        return;
    // The goods as they stand after the last answer: what another node
    // took meanwhile cannot be sent.
    for (int goods = 0; goods < kGoodsKinds; ++goods)
        fleet.offer[static_cast<std::size_t>(goods)] = static_cast<std::int32_t>(
            std::clamp<std::int64_t>(fleet.offer[static_cast<std::size_t>(goods)], 0, Owned(e, static_cast<GoodsIndex>(goods))));
    // Worked out after the amounts are cut down, because that changes the need. An offer of 1000
    // soldiers cut to 400 needs 1 carrier instead of 2, while fewer carriers in the cargo can
    // raise the number needed beside it.
    fleet.carriersUsed = static_cast<std::int32_t>(fleet.CarriersNeeded());
    if (!EnoughCarriers(e, fleet, out))
        return;
    // Must be set before the fleet is stored, as the flag is part of its record and tells the
    // reader to take the next record as the message.
    fleet.hasMessage = message ? 1 : 0;
    RegisterTradingClasses();
    if (!AppendObject(kTradingFile, fleet))
        return;
    if (message)
        (void)AppendObject(kTradingFile, *message);
    // TakeGoods removes the carriers offered as cargo, and the next line those that fly it. Both
    // are needed: 1000 soldiers with 1 carrier offered cost the empire 2 carriers when the demand
    // needs no more.
    TakeGoods(e, fleet.offer);
    e.carriers -= fleet.carriersUsed;
    AddGoodsAway(e, GoodsValue(fleet.offer));
    out << "Trading fleet sent.\n";
}

} // namespace

bool SendFleet(Empire& empire, OutputStream& out)
{
    const int chosen = ChooseEmpire(TradePartners(empire));
    if (chosen < 0)
        return false;
    // Remembers who held the slot now, so that Dispatch can tell whether the same receiver is
    // still there after the questions.
    const TargetSeen receiver = SeenIn(Empires()[static_cast<std::size_t>(chosen)]);
    TradingFleet fleet;
    LoadOffer(empire, fleet, out);
    if (!EnoughCarriers(empire, fleet, out))
        return false;
    StateDemand(fleet, out);
    // Asked a second time because the demand counts too: the goods coming back may need more
    // carriers than the offer did.
    if (!EnoughCarriers(empire, fleet, out))
        return false;
    // Declining the deal, or a Dispatch that stops early, still returns true, so TradeMenu starts
    // another deal. Its loop ends when no receiver is chosen or one of the two carrier checks here
    // fails.
    if (AskYesNo("Send this trade deal", Enter::MeansYes))
        Dispatch(empire, fleet, receiver, out);
    return true;
}

void TradeMenu(Empire& empire, OutputStream& out)
{
    if (!TradingEnabled() || empire.year < 0)
        return;
    while (SendFleet(empire, out)) {
    }
}

void TradingMenu(Empire& empire, Player& /*player*/, OutputStream& out) { TradeMenu(empire, out); }

} // namespace qel
