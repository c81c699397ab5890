#pragma once
// A trading fleet in flight, kept in the stream file "Data/Trading": what
// the sender offers, what it demands back, and whose move it is. A fleet
// may be followed in the file by the Message that travels with it.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "storage/stored_object.h"

namespace qel {

class Empire;

inline constexpr const char* kTradingFleetClassName = "TradingFleet";
inline constexpr const char* kTradingFile = "Data/Trading";

// The goods a fleet carries, in their stored order.
enum GoodsIndex : int {
    kGoodsSoldiers,
    kGoodsFighters,
    kGoodsHeavyCruisers,
    kGoodsGenerals,
    kGoodsCarriers,
    kGoodsCredits,
    kGoodsFood,
    kGoodsCovertAgents,
    kGoodsKinds,
};
using Goods = std::array<std::int32_t, kGoodsKinds>;

// The worth of a block that `tradeGoodsAway` keeps in net worth.
std::int64_t GoodsValue(const Goods& goods);
// The carriers the cargo needs beyond the carriers in the block itself.
std::int64_t CarriersNeeded(const Goods& goods);

enum class FleetState : std::int32_t {
    Finished = 0,
    Outbound = 1,   // travelling to `toEmpire` for a decision
    Accepted = 2,   // returning with the demanded goods
    Rejected = 3,   // returning with the offer
    Returned = 4,   // returning with the offer, unable to continue
};

class TradingFleet final : public StoredObject {
public:
    static constexpr std::int32_t kStoredSize = 86;

    // Sent now: both times set, no parties, nothing aboard.
    TradingFleet();

    std::string_view ClassName() const override { return kTradingFleetClassName; }
    std::int32_t DataSize() const override { return kStoredSize; }
    std::int16_t IsObsolete() const override { return state == FleetState::Finished ? 1 : 0; }
    // A party left the game: a fleet on its way to it turns back, one it
    // sent that is still on its way out vanishes.
    void RemoveEmpire(std::int16_t empire) override;
    void EncodeData(std::span<std::uint8_t> out) const override;
    void DecodeData(std::span<const std::uint8_t> in) override;

    // The carriers the whole deal needs: the more of offer and demand.
    std::int64_t CarriersNeeded() const;

    std::int32_t sentTime = 0;
    std::int32_t expiryTime = 0;
    std::int16_t toEmpire = -1;
    std::int16_t fromEmpire = -1;
    FleetState state = FleetState::Finished;
    Goods offer{};
    Goods demand{};
    std::int32_t carriersUsed = 0;
    std::int16_t hasMessage = 0;
};

// Registers "TradingFleet" (and the message classes a fleet may carry);
// the trading sweeps call it themselves.
void RegisterTradingClasses();

// The trade items as the menus number them: label, goods and the empire
// field they move between (none for credits, which follow money rules).
struct TradeItem {
    int number;
    const char* label;
    GoodsIndex goods;
    std::int32_t Empire::*field;
};
std::span<const TradeItem> TradeItems();
// How much of the goods the empire holds (money for credits).
std::int64_t Owned(const Empire& empire, GoodsIndex goods);

} // namespace qel
