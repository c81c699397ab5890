/*
 * Deals with the trading fleets that have reached an empire: offers to accept, refuse or put off,
 * and its own fleets coming home with payment or with the goods they left with. Each round reads
 * the trading file for the first due fleet, settles it with the ruler, then opens the file again
 * to replace that entry. Other nodes may change the file in between, so the entry is found again
 * by its stored bytes, not by its position. The bytes before and after handling are remembered
 * during the call, which keeps a fleet from coming up twice.
 */
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "diplomacy/treaty_word.h"
#include "economy/amount_prompt.h"
#include "empire/empire_table.h"
#include "empire/quantity_list.h"
#include "empire/report_text.h"
#include "messages/message.h"
#include "storage/storage_log.h"
#include "storage/stream_file.h"
#include "terminal/date_time.h"
#include "terminal/output_stream.h"
#include "terminal/prompts.h"
#include "trading/fleet_header.h"
#include "trading/fleet_reader.h"
#include "trading/trading.h"
#include "trading/trading_goods.h"

namespace qel {

namespace {

enum class Decision { Reject, Postpone, Accept };

Empire* EmpireAt(int slot)
{
    return slot >= 0 && slot < kEmpireSlots ? &Empires()[static_cast<std::size_t>(slot)] : nullptr;
}

Empire* InUseAt(int slot)
{
    Empire* e = EmpireAt(slot);
    return e && e->InUse() ? e : nullptr;
}

struct Noun {
    GoodsIndex goods;
    const char* one;
    const char* many;
};
constexpr Noun kNouns[] = {
    {kGoodsFood, "megatons of food", "megatons of food"},
    {kGoodsSoldiers, "soldier", "soldiers"},
    {kGoodsFighters, "fighter", "fighters"},
    {kGoodsHeavyCruisers, "heavy cruiser", "heavy cruisers"},
    {kGoodsGenerals, "general", "generals"},
    {kGoodsCarriers, "carrier", "carriers"},
    {kGoodsCovertAgents, "covert agent", "covert agents"},
    {kGoodsCredits, "credit", "credits"},
};

QuantityList GoodsList(const Goods& goods)
{
    QuantityList::Options options;
    // The table supplies the singular or plural form itself, so the list must leave the nouns as
    // they are.
    options.plurals = QuantityList::Plurals::Leave;
    QuantityList list(options);
    for (const Noun& noun : kNouns) {
        const std::int32_t count = goods[noun.goods];
        (void)list.Add(count, count == 1 ? noun.one : noun.many);
    }
    return list;
}

// One key of `keys` (no default), echoed by its word, then a new line.
char AskChoice(OutputStream& out, std::string_view keys, std::initializer_list<const char*> echoes)
{
    out << InputColor;
    const int key = ChooseKey(std::string(1, '\0') + std::string(keys));
    const std::size_t at = keys.find(static_cast<char>(key));
    out << (at < echoes.size() ? echoes.begin()[at] : "") << NormalColor << "\n";
    return static_cast<char>(key);
}

Decision AskKeepOrReject(OutputStream& out)
{
    out << "However, you can not meet the demands right now.\n" << "Do you wish to ";
    WriteChoiceLetter(out, 'K') << "eep for later or ";
    WriteChoiceLetter(out, 'R') << "eject?  ";
    return AskChoice(out, "KR", {"Keep for later", "Reject"}) == 'K' ? Decision::Postpone : Decision::Reject;
}

Decision AskAccept(OutputStream& out)
{
    out << "Accept this deal?  ";
    WriteChoiceLetter(out, 'Y') << "es, ";
    WriteChoiceLetter(out, 'N') << "o, or ";
    WriteChoiceLetter(out, 'I') << "gnore for now:  ";
    switch (AskChoice(out, "YNI", {"Accept", "Reject Offer", "Ignore for now"})) {
    case 'Y': return Decision::Accept;
    case 'I': return Decision::Postpone;
    default: return Decision::Reject;
    }
}

Decision Decide(Empire& receiver, TradingFleet& fleet, OutputStream& out)
{
    // The order of the tests shows: protection refuses without a question, and a ruler short of
    // the demanded goods may keep the offer even when the treaty is gone, as the treaty is looked
    // at last.
    if (receiver.year < 0) {
        out << "However, since you are in protection, you cannot trade with other empires.\n";
        return Decision::Reject;
    }
    if (!CanMeet(receiver, fleet.offer, fleet.demand))
        return AskKeepOrReject(out);
    const std::size_t sender = static_cast<std::size_t>(fleet.fromEmpire);
    if (TreatyType(receiver.treaties[sender]) == TreatyKind::None) {
        out << "However, you no longer have any relations with that empire.\n";
        // Replaces the Rejected state set by DealArrives, so the sender reads that the fleet could
        // not continue and not that it was refused.
        fleet.state = FleetState::Returned;
        return Decision::Reject;
    }
    return AskAccept(out);
}

void TurnBack(TradingFleet& fleet, const Empire& receiver)
{
    // The sender has to be copied before it is overwritten: a fleet from 3 to 7 becomes one from 7
    // to 3. `sentTime` stays as it is, so the fleet is already due when its owner's arrivals are
    // next handled.
    fleet.toEmpire = fleet.fromEmpire;
    fleet.fromEmpire = receiver.empireNumber;
}

void DealArrives(Empire& receiver, TradingFleet& fleet, OutputStream& out)
{
    Empire* sender = EmpireAt(fleet.fromEmpire);
    // A sender number outside the empire table leaves nobody to send the fleet back to, so it is
    // finished.
    if (!sender) {
        fleet.state = FleetState::Finished;
        return;
    }
    Highlight(out, sender->Name()) << " has sent a trading deal:\n";
    out << "In return for " << GoodsList(fleet.offer) << ", you must send back " << GoodsList(fleet.demand) << ".\n";
    // Set ahead of the decision as the state of a plain refusal; Decide may change it to Returned,
    // and the other two answers overwrite it.
    fleet.state = FleetState::Rejected;
    switch (Decide(receiver, fleet, out)) {
    case Decision::Reject:
        TurnBack(fleet, receiver);
        break;
    case Decision::Postpone:
        fleet.state = FleetState::Outbound;
        // Moving the time by two seconds changes the fleet's identity as well, which is why
        // HandleOne also remembers the fleet as it stands after handling.
        fleet.sentTime += 2;
        break;
    case Decision::Accept:
        SettleDeal(receiver, fleet.offer, fleet.demand);
        // The offer has arrived, so its value leaves the sender's goods away, while the demand now
        // travels and is added to the receiver's. With an offer worth 500 and a demand worth 400
        // that is -500 for the sender and +400 for the receiver, and AnswerAccepted takes the
        // demand off again on its arrival.
        AddGoodsAway(*sender, -GoodsValue(fleet.offer));
        AddGoodsAway(receiver, GoodsValue(fleet.demand));
        fleet.state = FleetState::Accepted;
        TurnBack(fleet, receiver);
        break;
    }
}

void Unload(Empire& empire, const TradingFleet& fleet, const Goods& goods)
{
    GiveGoods(empire, goods);
    // The carriers go to the empire that sent the fleet out, whether they bring the payment or the
    // unsold offer.
    empire.carriers += fleet.carriersUsed;
}

void AnswerAccepted(Empire& sender, TradingFleet& fleet, OutputStream& out)
{
    // TurnBack swapped the ends, so `fromEmpire` is now the empire that answered. If it is no
    // longer in use, the payment is still unloaded.
    if (Empire* accepter = InUseAt(fleet.fromEmpire)) {
        Highlight(out, accepter->Name()) << " accepted your trade agreement.\n";
        AddGoodsAway(*accepter, -GoodsValue(fleet.demand));
    } else {
        out << "An unknown empire accepted your trade agreement.\n";
    }
    Unload(sender, fleet, fleet.demand);
    fleet.state = FleetState::Finished;
}

void OfferReturns(Empire& sender, TradingFleet& fleet, OutputStream& out)
{
    const Empire* other = InUseAt(fleet.fromEmpire);
    // The refusal is told only when the refusing empire is still in use; otherwise the neutral
    // wording serves. The goods come back in both cases.
    if (fleet.state == FleetState::Rejected && other)
        Highlight(out, other->Name()) << " rejected your trade agreement.\n";
    else
        out << "A trading fleet was not able to continue, and has returned.\n";
    Unload(sender, fleet, fleet.offer);
    AddGoodsAway(sender, -GoodsValue(fleet.offer));
    fleet.state = FleetState::Finished;
}

void HandleFleet(Empire& empire, TradingFleet& fleet, OutputStream& out)
{
    if (!TradingEnabled()) {
        fleet.state = FleetState::Finished;
        return;
    }
    switch (fleet.state) {
    case FleetState::Outbound: DealArrives(empire, fleet, out); break;
    case FleetState::Accepted: AnswerAccepted(empire, fleet, out); break;
    case FleetState::Rejected:
    case FleetState::Returned: OfferReturns(empire, fleet, out); break;
    default: fleet.state = FleetState::Finished; break;
    }
}

bool Due(const TradingFleet& fleet, const Empire& empire)
{
    // A fleet stamped with the present second is not due yet.
    return fleet.toEmpire == empire.empireNumber && fleet.sentTime < Now();
}

// A fleet due for the empire, as it stood in the file, with the message
// that travels with it.
struct Arrival {
    TradingFleet fleet;
    std::optional<Message> message;
};

using FleetIdentity = std::vector<std::uint8_t>;

// What tells a stored fleet from every other: its stored bytes, with the
// message it carries left aside (which handling drops).
FleetIdentity Identity(TradingFleet fleet)
{
    fleet.hasMessage = 0;
    FleetIdentity bytes(static_cast<std::size_t>(fleet.DataSize()));
    fleet.EncodeData(bytes);
    return bytes;
}

bool Handled(const std::vector<FleetIdentity>& done, const TradingFleet& fleet)
{
    return std::find(done.begin(), done.end(), Identity(fleet)) != done.end();
}

// The first fleet due for the empire that was not handled yet; the file
// is only read, so that the ruler answers with no file open.
std::optional<Arrival> FindArrival(const Empire& empire, const std::vector<FleetIdentity>& done)
{
    StreamReader in;
    if (!in.Open(kTradingFile))
        StorageLog::OpenFailed(StorageLog::Family::Stream, LiveFileName(kTradingFile), in.LastError());
    FleetReader reader(in);
    std::optional<Arrival> found;
    while (!found) {
        std::optional<FleetEntry> entry = reader.Next();
        if (!entry)
            break;
        if (Due(*entry->fleet, empire) && !Handled(done, *entry->fleet)) {
            // Copied out, because the entry ends with this pass of the loop and the fleet is
            // needed after the file is done with.
            found = Arrival{*entry->fleet, std::nullopt};
            // A message of another class is left out, and the fleet is then shown as one without a
            // message.
            if (const auto* message = dynamic_cast<const Message*>(entry->message.get()))
                found->message = *message;
        }
    }
    return found;
}

// Puts the handled fleet where it stood (as other nodes left the file
// meanwhile), without its message, or drops it once it is done with.
bool FileArrival(const FleetIdentity& before, TradingFleet handled)
{
    StreamFile sweep;
    sweep.Open(kTradingFile);
    FleetReader reader(sweep);
    bool filed = false;
    while (auto entry = reader.Next()) {
        // Entries that are not the handled fleet are kept as read. Once one match is replaced, a
        // later entry with equal bytes is kept too.
        if (filed || Identity(*entry->fleet) != before) {
            reader.Keep(*entry);
            continue;
        }
        filed = true;
        // The fleet is written alone, so it must not claim that a message follows.
        handled.hasMessage = 0;
        if (!handled.IsObsolete())
            sweep.Write(handled);
    }
    // False as well when the fleet is no longer in the file, for instance because another node
    // removed it during the ruler's answer.
    return sweep.Close() && filed;
}

// The first due fleet not handled yet, shown, answered and filed. False
// when none was due or the file could not be rewritten.
bool HandleOne(Empire& empire, OutputStream& out, int number, std::vector<FleetIdentity>& done)
{
    std::optional<Arrival> arrival = FindArrival(empire, done);
    if (!arrival)
        return false;
    // Taken before HandleFleet changes the state, the ends or the time, since FileArrival looks
    // for the bytes as they were read.
    const FleetIdentity before = Identity(arrival->fleet);
    ShowFleetHeader(out, arrival->message ? &*arrival->message : nullptr, number);
    HandleFleet(empire, arrival->fleet, out);
    done.push_back(before);
    // A postponed fleet can still be due after its two seconds; this entry keeps it from being
    // offered again in the same call.
    done.push_back(Identity(arrival->fleet));
    return FileArrival(before, arrival->fleet);
}

} // namespace

int ArrivingFleets(Empire& empire, OutputStream& out)
{
    RegisterTradingClasses();
    int handled = 0;
    std::vector<FleetIdentity> done;
    // A fleet that could not be filed is not counted and ends the loop, even if others are due.
    // `done` lasts for this call only, so a later call can offer a postponed fleet again.
    while (HandleOne(empire, out, handled + 1, done))
        ++handled;
    return handled;
}

void MoveTradingFleets(Empire& empire, Player& /*player*/, OutputStream& out) { (void)ArrivingFleets(empire, out); }

} // namespace qel
