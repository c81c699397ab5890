#pragma once
// The daily draw of the Super Daily Lottery and the choice of the day's
// Solar, Planet and Weapons Masters.
#include <cstdint>

#include "empire/empire_table.h"
#include "storage/galaxy/galaxy_record.h"

namespace qel {

// Slots of the day's masters; -1 for none.
struct DayMasters {
    int solar = -1;
    int planet = -1;
    int weapons = -1;
    friend bool operator==(const DayMasters&, const DayMasters&) = default;
};

DayMasters MastersOf(const GalaxyRecord& galaxy);

// The winning ticket among the tickets sold, or -1 when none were sold;
// the galaxy's winner of the day is none until the prize is paid.
std::int32_t DrawWinningTicket(GalaxyRecord& galaxy);

// The tickets are numbered through the empires in use in slot order; the
// holder of the winning ticket gets the jackpot in its bank (or as cash
// when the bank is full). Every empire's tickets are used up, and so are
// the tickets sold.
void PayLottery(GalaxyRecord& galaxy, EmpireTable& empires, std::int32_t winningTicket);

// Each master is the empire in use whose measure beats the day's bar by
// more than half: Solar by score (bar 10,000), Planet by planets (300),
// Weapons by net worth (50,000). Every empire met that reaches the bar
// raises it to its own measure, and one that reaches it without beating it
// by half leaves the title to no one, so the slot order counts.
DayMasters ChooseMasters(const EmpireTable& empires);

// Makes `today` the galaxy's masters and rewards them: master points,
// the Solar Master's bonus from the coordinator's fund, the news, and the
// Weapons Master's defense pacts turned into neutrality when it owns more
// than 500 planets.
void AwardMasters(GalaxyRecord& galaxy, EmpireTable& empires, DayMasters today, DayMasters yesterday);

} // namespace qel
