#pragma once
// The sweeps of "Data/Event": they know every kind of delayed event (the
// covert operations' and the bank investments'), so that none is dropped
// as unknown while the file is read.
#include "storage/delayed_event.h"
#include "terminal/date_time.h"

namespace qel {

// Fires every due event in one sweep of "Data/Event"; nothing is read
// while `now` is before the next due time. The number fired.
int ProcessDueEvents(DateTime now);
int ProcessDueEvents();  // at the clock's current moment

// Every stored object forgets the empire; those that die are dropped.
void RemoveEmpireFromEvents(int slot);

} // namespace qel
