#pragma once
// Showing reports to the empires they were written for, and the tidying
// of the report files.
#include <string_view>

#include "terminal/color_pair.h"

namespace qel {

class Empire;
class Player;

// Shows every report of `file` addressed to the slot, numbered from 1, and
// takes the slot off each one shown; reports nobody is left to see or
// older than a week are dropped. With `showDates` each header carries the
// time the report was written. Returns how many were shown.
int ShowReports(int slot, std::string_view file, bool showDates, ColorPair frame, ColorPair number);

// The reports of "Data/Report" for the empire, in blue and cyan, but only
// when a report was written since the last look (the file is not opened
// otherwise). Dates follow the player's preference.
int ShowNewReports(const Player& player, const Empire& empire);

// The battle reports (red) and covert-operation reports (magenta) shown
// when a visit starts.
int ShowBattleReports(const Player& player, const Empire& empire);
int ShowCovertReports(const Player& player, const Empire& empire);

// Forgets an empire that left the game in `file` ("Data/Report" when empty).
void RemoveEmpireFromReports(int slot, std::string_view file = {});
// The same in the three report files.
void RemoveEmpireFromAllReports(int slot);

// Drops from the three report files what nobody is left to see or is
// older than a week; a file with nothing to drop is left alone.
void DropObsoleteReports();

// Empties `file` ("Data/Report" when empty).
void ClearReports(std::string_view file = {});

} // namespace qel
