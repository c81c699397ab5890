/*
 * Turns a flat run of stored records into fleets paired with their messages. Next() pulls records
 * through Read(), which serves a record put back earlier before going to the source. Keep() writes
 * an entry in the order Next() expects to find it: the fleet, then its message.
 */
#include "trading/fleet_reader.h"

#include <string>

#include "messages/message.h"
#include "storage/stream_file.h"
#include "terminal/date_time.h"
#include "terminal/system_log.h"

namespace qel {

namespace {

void LogStray(std::string_view className, std::string_view expecting)
{
    TheSystemLog() << NowText() << " Error@1: read a " << std::string(className) << " from the trading file"
                   << std::string(expecting) << ".\n";
}

} // namespace

std::shared_ptr<StoredObject> FleetReader::Read()
{
    // The move empties `pending_`, so a record put back is served just once.
    if (pending_)
        return std::move(pending_);
    return sweep_ != nullptr ? sweep_->ReadNext() : in_->ReadNext();
}

std::optional<FleetEntry> FleetReader::Next()
{
    while (auto object = Read()) {
        auto fleet = std::dynamic_pointer_cast<TradingFleet>(object);
        if (!fleet) {
            LogStray(object->ClassName(), "");
            continue;
        }
        FleetEntry entry{fleet, nullptr};
        if (fleet->hasMessage) {
            auto message = Read();
            if (message && std::dynamic_pointer_cast<Message>(message)) {
                entry.message = message;
            } else {
                LogStray(message ? message->ClassName() : std::string_view("#<none>"), " (expecting a Message)");
                // With the flag cleared, Keep() stores a fleet that no longer promises a message.
                // The record put back may itself be a fleet, which the next call then returns.
                fleet->hasMessage = 0;
                pending_ = message;
            }
        }
        return entry;
    }
    return std::nullopt;
}

void FleetReader::Keep(const FleetEntry& entry)
{
    if (sweep_ == nullptr)
        return;
    sweep_->Write(*entry.fleet);
    if (entry.fleet->hasMessage && entry.message)
        sweep_->Write(*entry.message);
}

} // namespace qel
