/*
 * Holds the rules of a stored trading fleet: what its cargo is worth, how many carriers it needs,
 * what becomes of it when an empire leaves, and its byte layout. Goods blocks are indexed by
 * GoodsIndex throughout, so that order is also the stored order. The item table links the menu
 * numbers to those indexes and to the empire's fields, and Owned() reads through it.
 */
#include "trading/trading_fleet.h"

#include "config/resource.h"
#include "config/settings.h"
#include "empire/empire.h"
#include "empire/empire_table.h"
#include "messages/message_classes.h"
#include "storage/record_bytes.h"
#include "storage/type_registry.h"
#include "terminal/date_time.h"
#include "trading/trading_goods.h"

namespace qel {

namespace {

constexpr std::size_t kOfferOffset = 16;
constexpr std::size_t kDemandOffset = 48;
constexpr std::size_t kGoodsSize = 4 * kGoodsKinds;
// Ties the layout to the declared size: eight goods of 4 bytes make 32, so the demand ends at 80,
// and the carriers (4) and message flag (2) bring it to 86. A new kind of goods breaks the build
// here until the offsets are moved.
static_assert(kDemandOffset + kGoodsSize + 6 == TradingFleet::kStoredSize);

// Rounds up, so a part load takes a whole carrier: 501 per 500 gives 2. Zero and negative amounts
// give 0.
std::int64_t CeilDiv(std::int64_t amount, std::int64_t per) { return amount > 0 ? (amount + per - 1) / per : 0; }

void PutGoods(std::uint8_t* out, std::size_t at, const Goods& goods)
{
    for (std::size_t i = 0; i < goods.size(); ++i)
        PutI32(out, at + 4 * i, goods[i]);
}

void GetGoods(const std::uint8_t* in, std::size_t at, Goods& goods)
{
    for (std::size_t i = 0; i < goods.size(); ++i)
        goods[i] = GetI32(in, at + 4 * i);
}

// The range is tested before the table is indexed, since a fleet without parties holds -1.
bool SlotInUse(int slot) { return slot >= 0 && slot < kEmpireSlots && Empires()[static_cast<std::size_t>(slot)].InUse(); }

// Numbers are menu choices, not indexes, and 3 is not used. The null field makes Owned() read the
// empire's money instead.
constexpr TradeItem kTradeItems[] = {
    {1, "Soldiers", kGoodsSoldiers, &Empire::soldiers},
    {2, "Fighters", kGoodsFighters, &Empire::fighters},
    {4, "Generals", kGoodsGenerals, &Empire::generals},
    {5, "Money", kGoodsCredits, nullptr},
    {6, "Food", kGoodsFood, &Empire::food},
    {7, "Agents", kGoodsCovertAgents, &Empire::covertAgents},
    {8, "Cruisers", kGoodsHeavyCruisers, &Empire::heavyCruisers},
    {9, "Carriers", kGoodsCarriers, &Empire::carriers},
};

} // namespace

std::int64_t GoodsValue(const Goods& g)
{
    // Credits count by whole 100,000s, so 250,000 add 2, and food adds nothing. The sum is widened
    // to 64 bits because large 32-bit amounts would overflow when multiplied.
    return std::int64_t{g[kGoodsCredits]} / 100'000 + std::int64_t{g[kGoodsCovertAgents]} * 7 + g[kGoodsSoldiers] +
           g[kGoodsFighters] + std::int64_t{g[kGoodsHeavyCruisers]} * 3 + std::int64_t{g[kGoodsCarriers]} * 3 +
           std::int64_t{g[kGoodsGenerals]} * 2;
}

std::int64_t CarriersNeeded(const Goods& g)
{
    // Fighters, generals and agents share carriers, an agent taking three places; soldiers and
    // food are rounded up apart. 100 fighters, 20 generals and 20 agents fill 180 places, so 2
    // carriers; 600 soldiers add 2 and 5000 food 1. With 2 carriers in the block, 3 more are
    // needed. Cruisers and credits need none.
    const std::int64_t small = std::int64_t{g[kGoodsFighters]} + g[kGoodsGenerals] + std::int64_t{g[kGoodsCovertAgents]} * 3;
    const std::int64_t needed =
        CeilDiv(small, 150) + CeilDiv(g[kGoodsSoldiers], 500) + CeilDiv(g[kGoodsFood], 10'000) - g[kGoodsCarriers];
    return needed > 0 ? needed : 0;
}

TradingFleet::TradingFleet()
{
    sentTime = StartTime();
    const std::int64_t days = Resource(Setting::TradeExpire).AsInt();
    expiryTime = static_cast<std::int32_t>(std::int64_t{sentTime} + days * 86'400);
}

std::int64_t TradingFleet::CarriersNeeded() const
{
    // The same carriers fly out with the offer and back with the demand, so the larger need
    // counts, not the sum. The `qel::` is required because the member hides the free function of
    // the same name.
    const std::int64_t forOffer = qel::CarriersNeeded(offer);
    const std::int64_t forDemand = qel::CarriersNeeded(demand);
    return forOffer > forDemand ? forOffer : forDemand;
}

void TradingFleet::RemoveEmpire(std::int16_t empire)
{
    // In these states the fleet is on its way home, so `toEmpire` is the owner and `fromEmpire`
    // the empire it visited.
    if (toEmpire == empire && state != FleetState::Outbound && state != FleetState::Finished) {
        // A fleet on its way home to an empire that left has nobody to
        // unload for; kept, it would hand its goods to whoever takes the slot
        // next. An accepted deal's demand is gone from the accepter for good.
        if (state == FleetState::Accepted && SlotInUse(fromEmpire))
            AddGoodsAway(Empires()[static_cast<std::size_t>(fromEmpire)], -GoodsValue(demand));
        state = FleetState::Finished;
        return;
    }
    // Turns the fleet around by swapping the parties: from 1 to 2, with 2 leaving, becomes from 2
    // to 1, Returned. If the sender's slot is not in use either, the fleet is finished. The tests
    // below then leave that state as it is.
    if (toEmpire == empire && state == FleetState::Outbound) {
        toEmpire = fromEmpire;
        fromEmpire = empire;
        state = SlotInUse(toEmpire) ? FleetState::Returned : FleetState::Finished;
    }
    if (fromEmpire != empire)
        return;
    if (state == FleetState::Outbound)
        state = FleetState::Finished;
    // An accepted fleet already carries what its sender paid for; turning it
    // into a returned offer would hand the offer back a second time.
    else if (state != FleetState::Finished && state != FleetState::Accepted && SlotInUse(toEmpire))
        state = FleetState::Returned;
}

void TradingFleet::EncodeData(std::span<std::uint8_t> out) const
{
    // Fields sit at fixed offsets that DecodeData repeats, so a change to one must be made in
    // both. The buffer must hold kStoredSize bytes.
    std::uint8_t* p = out.data();
    PutI32(p, 0, sentTime);
    PutI32(p, 4, expiryTime);
    PutI16(p, 8, toEmpire);
    PutI16(p, 10, fromEmpire);
    PutI32(p, 12, static_cast<std::int32_t>(state));
    PutGoods(p, kOfferOffset, offer);
    PutGoods(p, kDemandOffset, demand);
    PutI32(p, 80, carriersUsed);
    PutI16(p, 84, hasMessage);
}

void TradingFleet::DecodeData(std::span<const std::uint8_t> in)
{
    const std::uint8_t* p = in.data();
    sentTime = GetI32(p, 0);
    expiryTime = GetI32(p, 4);
    toEmpire = GetI16(p, 8);
    fromEmpire = GetI16(p, 10);
    state = static_cast<FleetState>(GetI32(p, 12));
    GetGoods(p, kOfferOffset, offer);
    GetGoods(p, kDemandOffset, demand);
    carriersUsed = GetI32(p, 80);
    hasMessage = GetI16(p, 84);
}

void RegisterTradingClasses()
{
    RegisterMessageClasses();
    // The static initializer runs once, so callers may call this before every use without
    // registering the fleet class twice.
    static const bool registered = [] {
        RegisterClass(kTradingFleetClassName, [] { return std::make_shared<TradingFleet>(); });
        return true;
    }();
    (void)registered;
}

std::span<const TradeItem> TradeItems() { return kTradeItems; }

std::int64_t Owned(const Empire& empire, GoodsIndex goods)
{
    // Goods that are not in the table count as none owned.
    for (const TradeItem& item : kTradeItems)
        if (item.goods == goods)
            return item.field ? empire.*item.field : std::int64_t{empire.money.Value()};
    return 0;
}

} // namespace qel
