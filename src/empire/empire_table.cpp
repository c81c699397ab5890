/*
 * Holds the one table of empire slots and finds the slot a player rules.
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

bool RuledBy(const Empire& empire, int player)
{
    return empire.InUse() && empire.playerNumber == player;
}

int FindByPlayer(const EmpireTable& empires, int player)
{
    // Without this exit, a record in use whose playerNumber is -1 would match a search for no
    // player.
    if (player == -1)
        return -1;
    for (int slot = 0; slot < kEmpireSlots; ++slot)
        if (RuledBy(empires[static_cast<std::size_t>(slot)], player))
            return slot;
    return -1;
}

} // namespace qel
