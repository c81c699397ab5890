/*
 * Builds a menu with a heading row and one row per active pirate team, giving its planet total and
 * net worth, and draws it after the last row is in.
 */
#include "military/pirate_spy.h"

#include "military/pirate_roster.h"
#include "screens/menu.h"

namespace qel {

namespace {

constexpr MenuColors kSpyColors{7, 6, 7, 7, 7, 7, 7, 7, 7, 7};
constexpr int kHeadingId = 100;

} // namespace

void SpyOnPirates()
{
    Menu menu("PirateSpy", "Spy Report on Pirate Teams", kSpyColors);
    if (MenuItem* heading = menu.AddItem("Team", 0, kHeadingId)) {
        (void)heading->AddTextValue("Planets");
        (void)heading->AddTextValue("Net Worth");
    }
    for (int k = 1; k <= kPirateTeams; ++k) {
        const PirateTeam& team = Pirate(k);
        if (!team.IsActive())
            continue;
        MenuItem* item = menu.AddItem(PirateName(team), static_cast<char>('0' + k), k);
        if (item == nullptr)
            continue;
        const ColorByte color = PirateColor(team);
        // The first entry keeps only the low three bits, so colour 12 becomes 4 there, while the
        // third entry keeps the whole colour byte.
        item->Colors() = {static_cast<ColorByte>(color & 7), 15, color, 11, 13, 7, 7, 7};
        menu.ApplyItemColorResource(*item);
        (void)item->AddNumberValue(PirateTotalPlanets(team));
        (void)item->AddNumberValue(PirateNetWorth(team));
    }
    menu.Draw();
}

} // namespace qel
