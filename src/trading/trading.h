#pragma once
// Trading fleets between empires: sending a deal, meeting the fleets that
// arrive for or return to an empire, and the upkeep of "Data/Trading".
#include "trading/trading_fleet.h"

namespace qel {

class Empire;
class OutputStream;
class Player;

// The resource "Trading" (default on).
bool TradingEnabled();

// The "Trading" choice of the operations menu and the trade answer at the
// end of a turn: sends fleets while the ruler goes on sending. Nothing while
// trading is off or the empire is under protection.
void TradingMenu(Empire& empire, Player& player, OutputStream& out);
void TradeMenu(Empire& empire, OutputStream& out);
// One deal put together and sent, or given up. False when no receiver
// was chosen or the carriers do not suffice.
bool SendFleet(Empire& empire, OutputStream& out);

// The fleets due for the empire, each shown and dealt with; the number
// handled.
int ArrivingFleets(Empire& empire, OutputStream& out);
// The turn's arrival step.
void MoveTradingFleets(Empire& empire, Player& player, OutputStream& out);

// Empties "Data/Trading".
void ClearTrading();
// The empire in `slot` left the game: see TradingFleet::RemoveEmpire.
void RemoveEmpireFromTrading(int slot);

} // namespace qel
