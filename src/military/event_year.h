#pragma once
// What one year's random events work on: the empire, the pirate team
// chosen for the year and the caller stream. The events come in a fixed
// order; each draws its own chances from the random source.
#include "empire/empire.h"
#include "military/pirate_team.h"

namespace qel {

class OutputStream;

struct EventYear {
    Empire& e;
    PirateTeam& team;
    OutputStream& out;

    bool AfterProtection() const { return e.year > 0; }
};

using YearEvent = void (*)(EventYear&);

// The team's grudge against the empire falls by 1 when above 0.
void GrudgeDrops(PirateTeam& team, const Empire& empire);

// Events 1-9 and 10-18 of the year, in order (after the revolt).
void Thieves(EventYear& y);
void StolenCruisers(EventYear& y);
void AuntEdna(EventYear& y);
void HighTaxRiots(EventYear& y);
void FoodLost(EventYear& y);
void HarshWeather(EventYear& y);
void Birthday(EventYear& y);
void PumpingAccident(EventYear& y);
void BurpingAdvisor(EventYear& y);
void Deserters(EventYear& y);
void Volunteers(EventYear& y);
void GeneralCaptured(EventYear& y);
void GeneralHanged(EventYear& y);
void GeneralBungee(EventYear& y);
void AgentsCaptured(EventYear& y);
void PressGanged(EventYear& y);
void PlanetsLost(EventYear& y);

} // namespace qel
