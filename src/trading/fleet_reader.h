#pragma once
// Reads "Data/Trading" fleet by fleet, during a sweep or only reading it,
// each with the message that travels with it. Stray records are logged and
// left out.
#include <memory>
#include <optional>

#include "trading/trading_fleet.h"

namespace qel {

class StreamFile;
class StreamReader;

struct FleetEntry {
    std::shared_ptr<TradingFleet> fleet;
    // Set only while the fleet's `hasMessage` is; the message object is
    // shared with the next read, so it is written or shown before that.
    std::shared_ptr<StoredObject> message;
};

class FleetReader {
public:
    explicit FleetReader(StreamFile& sweep) : sweep_(&sweep) {}
    // Reads only: there is no sweep to keep the fleets in.
    explicit FleetReader(StreamReader& in) : in_(&in) {}
    std::optional<FleetEntry> Next();
    // Writes the fleet and, while it still has one, its message, to the
    // sweep; a reader that only reads keeps nothing.
    void Keep(const FleetEntry& entry);

private:
    std::shared_ptr<StoredObject> Read();

    StreamFile* sweep_ = nullptr;
    StreamReader* in_ = nullptr;
    // A record found where a message was expected, read again as the next
    // record instead of being lost.
    std::shared_ptr<StoredObject> pending_;
};

} // namespace qel
