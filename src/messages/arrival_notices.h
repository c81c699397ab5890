#pragma once
// What arrives for a ruler while the ruler plays, when callers on several
// nodes share one game: a battle or covert report another node wrote for
// the ruler's empire, or a message. The stored reports and messages are
// left where they are; this only notices new ones and words a line for
// the caller's next prompt.
#include <string>
#include <string_view>
#include <vector>

namespace qel {

// Watches for the empire in `slot` (-1: none). What is waiting for it
// when the watch starts counts as seen: it is shown the usual way.
void WatchArrivalsFor(int slot);
int WatchedSlot();
// Looks at the report and message files again; every report and message
// for the watched empire not seen before becomes a notice.
void CheckArrivals();
// The notices so far, each once, in the order they came; they are
// forgotten.
std::vector<std::string> TakeArrivalNotices();

inline constexpr const char* kBattleReportNotice = "A battle report has just arrived.";
// "A message from Amber has just arrived."
std::string MessageNotice(std::string_view from);

} // namespace qel
