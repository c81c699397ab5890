#include "covert/event.h"

#include <algorithm>
#include <limits>

#include "covert/covert_events.h"
#include "economy/bank_investment.h"
#include "storage/stream_file.h"

namespace qel {

namespace {

// A sweep drops what the registry cannot make, so every class that lives in
// the file is made known before it is read.
void RegisterEventClasses()
{
    RegisterCovertEventClasses();
    RegisterBankClasses();
}

} // namespace

int ProcessDueEvents(DateTime now)
{
    if (now < NextDueTime())
        return 0;
    DateTime earliest = std::numeric_limits<DateTime>::max();
    int fired = 0;
    RegisterEventClasses();
    StreamFile sweep;
    sweep.Open(kDelayedEventFile);
    while (auto object = sweep.ReadNext()) {
        auto* event = dynamic_cast<Event*>(object.get());
        if (!event) {
            // Not a delayed event: nothing here decides when it goes.
            sweep.Write(*object);
            continue;
        }
        earliest = std::min(earliest, event->fireTime);
        if (!event->IsDue(now)) {
            if (!event->IsObsolete())
                sweep.Write(*event);
            continue;
        }
        ++fired;
        if (auto follow = event->Fire()) {
            earliest = std::min(earliest, follow->fireTime);
            if (!follow->IsObsolete())
                sweep.Write(*follow);
        }
    }
    (void)sweep.Close();
    ResetNextDueTime(earliest);
    return fired;
}

int ProcessDueEvents() { return ProcessDueEvents(Now()); }

void RemoveEmpireFromEvents(int slot)
{
    RegisterEventClasses();
    StreamFile sweep;
    sweep.Open(kDelayedEventFile);
    while (auto object = sweep.ReadNext()) {
        object->RemoveEmpire(static_cast<std::int16_t>(slot));
        if (!object->IsObsolete())
            sweep.Write(*object);
    }
    (void)sweep.Close();
}

} // namespace qel
