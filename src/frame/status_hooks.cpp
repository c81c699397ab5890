/*
 * Joins the terminal's sysop panel, status bars and logs to the game through callbacks. They share
 * one slot number, set by SetCurrentEmpire and read by the panel source and the galaxy's closing
 * hook; a number outside the empire table stands for no empire. The panel's figures are copied
 * from the table at each request, so they follow the game without being pushed.
 */
#include "frame/status_hooks.h"

#include "economy/planet_market.h"
#include "empire/empire_table.h"
#include "galaxy/galaxy.h"
#include "storage/galaxy/system_record.h"
#include "terminal/door_file.h"
#include "terminal/status_bars.h"
#include "terminal/sysop_keys.h"
#include "terminal/sysop_panel.h"
#include "terminal/system_log.h"
#include "terminal/visit_log.h"

namespace qel {

namespace {

int& CurrentSlot()
{
    static int slot = -1;
    return slot;
}

PanelEmpire PanelOf(const Empire& e)
{
    PanelEmpire panel;
    panel.name = std::string(e.Name());
    panel.netIncomePerPlanet = e.netIncomePerPlanet;
    panel.score = e.score;
    panel.planets = e.TotalPlanets();
    panel.netWorth = e.NetWorth();
    panel.population = e.population;
    panel.money = e.money.Value();
    panel.bank = e.bank.Value();
    panel.year = e.year;
    // No extra turn is taken off here, unlike in the spending menu: 10 per period with 3 used
    // gives 7.
    panel.turnsLeft = e.turnsPerPeriod - e.turnsUsedToday;
    for (int type = 0; type < kPlanetTypes; ++type)
        panel.planetCounts[static_cast<std::size_t>(type)] = e.Count(type);
    panel.soldiers = e.soldiers;
    panel.fighters = e.fighters;
    panel.defenseStations = e.defenseStations;
    panel.agents = e.covertAgents;
    panel.cruisers = e.heavyCruisers;
    panel.generals = e.generals;
    panel.carriers = e.carriers;
    panel.commandShipPercent = e.commandShip;
    return panel;
}

std::optional<PanelEmpire> CurrentPanelEmpire()
{
    int slot = CurrentSlot();
    // The range test must come before the cast, which would turn -1 into a huge index.
    if (slot < 0 || slot >= kEmpireSlots || !IsGalaxyOpen())
        return std::nullopt;
    return PanelOf(Empires()[static_cast<std::size_t>(slot)]);
}

} // namespace

void SetCurrentEmpire(int slot) { CurrentSlot() = slot; }

void InstallStatusHooks()
{
    SetPanelEmpireSource(CurrentPanelEmpire);
    // The turns as the galaxy was saved with them are the ones the visit
    // log counts, however the visit ends.
    SetGalaxyClosedHook([] {
        // The turns are noted before the slot is forgotten; after the reset the panel has no
        // empire until SetCurrentEmpire is called again.
        const int slot = CurrentSlot();
        if (slot >= 0 && slot < kEmpireSlots)
            NoteTurnsUsed(Empires()[static_cast<std::size_t>(slot)].turnsUsedToday);
        SetCurrentEmpire(-1);
    });
    SetSysopNameSource([] { return std::string(System().SysopName()); });
    SetMarketIdleHook(RegeneratePlanetMarket, IsGalaxyOpen);
    SetSystemLogPanelHook(ShowSystemLogPanel);
}

void ShowCallerOnStatusBars(std::string_view subtitle, char marker)
{
    DrawStatusBars(TheDoorInfo().callerName, subtitle, marker);
}

} // namespace qel
