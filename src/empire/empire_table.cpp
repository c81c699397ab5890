/*
 * Builds the shared empire table on first use and finds a player's slot by a linear search from
 * slot 0.
 */
#include "empire/empire_table.h"


namespace qel {

EmpireTable& Empires()
{
    static EmpireTable table = [] {
        EmpireTable fresh;
        for (Empire& empire : fresh) {
            empire.Reset(-1);
        }
        return fresh;
    }();
    return table;
}

int FindByPlayer(const EmpireTable& empires, int player)
{
    // -1 is the initial value of playerNumber, so it names no ruler.
    if (player == -1) {
        return -1;
    }
    for (int slot = 0; slot < kEmpireSlots; ++slot) {
        const Empire& empire = empires[static_cast<std::size_t>(slot)];
        if (empire.InUse() && empire.playerNumber == player) {
            return slot;
        }
    }
    return -1;
}

} // namespace qel
