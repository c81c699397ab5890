#pragma once
// The Super Daily Lottery, whose tickets are drawn by daily maintenance, and
// the Pick-5 Lottery played on the spot at the start of a visit.
#include <cstdint>

#include "empire/empire.h"
#include "empire/empire_table.h"
#include "storage/galaxy/galaxy_record.h"

namespace qel {

class OutputStream;

inline constexpr std::int64_t kTicketPrice = 10'000;
inline constexpr std::int64_t kPickFivePrice = 2'000;

// The jackpot of the next draw: 11,000 per ticket sold on top of 3,000,000.
std::int64_t LotteryJackpot(const GalaxyRecord& galaxy);

// The most tickets the empire may buy now: what the money pays for, within
// the galaxy's 32,000 per draw and the empire's 2,000 (100 under
// protection).
std::int64_t MostTickets(const Empire& empire, const GalaxyRecord& galaxy);
// Books `wanted` tickets, held to MostTickets as the money and the draw
// stand now (another node may have bought or taken meanwhile); how many.
std::int64_t ApplyTickets(Empire& empire, GalaxyRecord& galaxy, std::int64_t wanted);

// The Pick-5 prize for a number of matching digits (0-5).
std::int64_t PickFivePrize(int matches);

// Asks how many Super Daily tickets to buy (the operations menu's "Buy
// Super Lottery Tickets", and the end of the lottery visit).
void BuyTickets(Empire& empire, GalaxyRecord& galaxy, OutputStream& out);

// The lottery visit at the start of a ruler's day, when the resource
// "Lottery" is on: the last draw's winner, the Pick-5 game and Super Daily
// tickets. `empires` gives the name of another empire that won.
void LotteryVisit(Empire& empire, GalaxyRecord& galaxy, const EmpireTable& empires, OutputStream& out);
// The same with the open galaxy.
void LotteryVisit(Empire& empire, OutputStream& out);

} // namespace qel
