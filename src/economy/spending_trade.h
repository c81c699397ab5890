#pragma once
// Buying and selling the units of the spending menus, and work on the
// command ship.
#include <cstdint>
#include <span>

#include "empire/empire.h"

namespace qel {

class OutputStream;

// A unit bought and sold by quantity (items 1-4 and 7-9).
struct SpendingUnit {
    int item;
    const char* label;
    std::int32_t Empire::*count;
    // Government room limits generals and agents; null for the rest.
    std::int32_t (Empire::*room)() const;
    const char* noRoom;
};

// The units in menu order.
std::span<const SpendingUnit> SpendingUnits();
const SpendingUnit* FindSpendingUnit(int item);

// Asks how many to buy at `price` each, within the money, the room and
// what a count can hold.
void BuyUnits(Empire& empire, const SpendingUnit& unit, std::int64_t price, OutputStream& out);
// Asks how many to sell at `price` each (1 when the price is 0 or less),
// no more than the money limit can take.
void SellUnits(Empire& empire, const SpendingUnit& unit, std::int64_t price, OutputStream& out);
// Starts the command ship or adds 5% to it.
void BuildCommandShip(Empire& empire, std::int64_t price, OutputStream& out);

} // namespace qel
