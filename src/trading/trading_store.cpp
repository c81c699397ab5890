/*
 * Answers whether trading is switched on, and edits the trading file between one open and close:
 * taking an empire out reads entry by entry and hands back the fleets still in use.
 */
#include "config/resource.h"
#include "config/settings.h"
#include "storage/stream_file.h"
#include "trading/fleet_reader.h"
#include "trading/trading.h"

namespace qel {

bool TradingEnabled() { return Resource(Setting::Trading).AsBool(); }

void ClearTrading()
{
    StreamFile sweep;
    sweep.Open(kTradingFile);
    (void)sweep.Close();
}

void RemoveEmpireFromTrading(int slot)
{
    RegisterTradingClasses();
    StreamFile sweep;
    sweep.Open(kTradingFile);
    FleetReader reader(sweep);
    while (auto entry = reader.Next()) {
        // Done before the test below, so a fleet is judged without this empire.
        entry->fleet->RemoveEmpire(static_cast<std::int16_t>(slot));
        if (!entry->fleet->IsObsolete())
            reader.Keep(*entry);
    }
    (void)sweep.Close();
}

} // namespace qel
