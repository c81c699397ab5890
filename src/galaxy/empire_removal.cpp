/*
 * Runs one empire's daily upkeep and clears a departing empire's slot number out of the tables
 * other empires and pirate teams keep. Upkeep first renews the counters, then, if the setting
 * allows, checks for death and for inactivity. A removal is announced first, while the record
 * still holds its name, planets and people, then the references go, and the reset comes last.
 */
#include "galaxy/empire_removal.h"

#include "covert/event.h"
#include "messages/messages.h"
#include "messages/reports.h"
#include "trading/trading.h"

#include "config/resource.h"
#include "config/settings.h"
#include "diplomacy/treaty_words.h"
#include "empire/empire_table.h"
#include "messages/news_stream.h"
#include "military/pirate_team.h"
#include "screens/empire_set.h"
#include "screens/score_table.h"
#include "storage/galaxy/galaxy_state.h"

namespace qel {

namespace {

// The covert limits that last one turn period: bombing, hostage taking
// and set-ups.
constexpr int kDailyCovertSets[] = {3, 4, 6};
constexpr ColorPair kNameColor{15};

void ForgetDailyLimits(Empire& empire)
{
    for (int set : kDailyCovertSets)
        empire.covertTargets[static_cast<std::size_t>(set)] = 0;
}

// Changes only this empire's own words; the other side of a treaty counts down in that empire's
// upkeep, so a second run on the same day would cost a second day.
void CountDownTreaties(Empire& empire)
{
    for (int other = 0; other < kEmpireSlots; ++other) {
        std::uint32_t& word = empire.treaties[static_cast<std::size_t>(other)];
        word = TreatyDayPassed(word);
    }
}

void NewsOfTheEnd(std::string_view opening, const Empire& empire, std::string_view ending)
{
    NewsStream& news = TheNews();
    news << NormalColor << opening << kNameColor;
    news.PutUntranslated(empire.Name());
    news << NormalColor << ending;
}

void AnnounceDead(const Empire& empire)
{
    // Zero planets and zero population reads as abdicated; 0 planets with 500 people left reads as
    // collapsed.
    const bool collapsed = empire.TotalPlanets() != 0 || empire.population != 0;
    NewsOfTheEnd("Player ", empire, collapsed ? " has collapsed!\n" : " has abdicated!\n");
}

void AnnounceInactive(const Empire& empire, std::int64_t timeOut)
{
    // The ending stays open so that the number can follow it; the number is the configured limit,
    // not a count of days.
    NewsOfTheEnd("Empire ", empire, " erased - inactive for ");
    TheNews() << timeOut << " days.\n";
}

void LeaveTheGame(Empire& empire)
{
    const int slot = empire.empireNumber;
    RemoveEmpireFromGame(empire);
    empire.Reset(slot);
}

} // namespace

void DailyEmpireUpkeep(Empire& empire)
{
    empire.turnsPerPeriod = Galaxy().turnsPerInterval;
    empire.turnsUsedToday = 0;
    --empire.daysUntilInactive;
    empire.attacksToday = 0;
    ForgetDailyLimits(empire);
    CountDownTreaties(empire);
    if (!Resource(Setting::DeleteDeadPlayers).AsBool())
        return;
    if (!EmpireAlive(empire)) {
        AnnounceDead(empire);
        LeaveTheGame(empire);
    } else if (empire.daysUntilInactive <= 0) {
        // A counter at 1 drops to 0 above, so the empire goes in this same upkeep.
        AnnounceInactive(empire, Resource(Setting::GameInactiveTimeOut).AsInt());
        LeaveTheGame(empire);
    }
}

void RemoveEmpireFromGame(Empire& empire)
{
    const int slot = empire.empireNumber;
    // The slot indexes the arrays below, where -1 cast to an unsigned index would fall far outside
    // them.
    if (slot < 0 || slot >= kEmpireSlots)
        return;
    const auto index = static_cast<std::size_t>(slot);
    for (Empire& other : Empires()) {
        for (std::uint32_t& word : other.covertTargets) {
            EmpireSet set(word);
            set.Remove(slot);
            word = set.Word();
        }
        // Both arrays are indexed by slot, so leftovers would pass to the slot's next empire.
        other.treaties[index] = 0;
        other.messageCopies[index] = 0;
    }
    // The next empire of this slot owes the pirates nothing.
    for (PirateTeam& team : PirateTeams())
        team.grudge[index] = 0;
    for (PlanetEntry& entry : empire.planets)
        entry.count = 0;
    empire.population = -1;
    RemoveEmpireFromTrading(slot);
    RemoveEmpireFromMessages(slot);
    RemoveEmpireFromAllReports(slot);
    RemoveEmpireFromEvents(slot);
}

} // namespace qel
