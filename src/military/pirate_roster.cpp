/*
 * Answers questions about the pirate teams: how many are active, what one is worth, and how it is
 * named and coloured. The name and colour functions look up the sysop's resource first and fall
 * back on the team's record. ChoosePirateTeam builds its menu from those results and hands back
 * the chosen team's number.
 */
#include "military/pirate_roster.h"

#include <algorithm>

#include "config/resource.h"
#include "config/settings.h"
#include "screens/menu.h"
#include "terminal/caller.h"
#include "terminal/output_stream.h"
#include "terminal/user_stream.h"

namespace qel {

namespace {

constexpr MenuColors kChooserColors{15, 6, 6, 15, 14, 7, 7, 7, 7, 7};

// The <n> of "Pirate<n>.Name" and "Pirate<n>.Color".
std::string TeamDigit(int teamNumber) { return std::string(1, static_cast<char>('0' + teamNumber)); }

} // namespace

int ActivePirateTeams()
{
    return static_cast<int>(
        std::count_if(PirateTeams().begin(), PirateTeams().end(), [](const PirateTeam& t) { return t.IsActive(); }));
}

std::int64_t PirateTotalPlanets(const PirateTeam& team)
{
    std::int64_t total = 0;
    for (std::int32_t count : team.planets)
        total += count;
    return total;
}

// The W casts widen each product before it can overflow 32 bits. Credits and food are divided with
// truncation, so 250,000 credits add 2 and 9,999 food adds nothing.
std::int64_t PirateNetWorth(const PirateTeam& t)
{
    using W = std::int64_t;
    return PirateTotalPlanets(t) * 10 + t.credits / 100'000 + W{t.covertAgents} * 7 + t.soldiers + W{t.fighters}
        + t.food / 10'000 + W{t.heavyCruisers} * 3 + W{t.defenseStations} * 2 + W{t.carriers} * 2
        + W{t.generals} * 5;
}

std::string PirateNameResource(int teamNumber)
{
    return Resource(Setting::PirateName, {TeamDigit(teamNumber)}).AsText();
}

std::int64_t PirateColorResource(int teamNumber)
{
    return Resource(Setting::PirateColor, {TeamDigit(teamNumber)}).AsInt();
}

std::string PirateName(const PirateTeam& team)
{
    std::string resource = PirateNameResource(team.teamNumber);
    return resource.empty() ? std::string(team.Name()) : resource;
}

std::uint8_t PirateColor(const PirateTeam& team)
{
    const std::int64_t resource = PirateColorResource(team.teamNumber);
    return resource > 0 ? static_cast<std::uint8_t>(resource) : team.color;
}

OutputStream& ShowPirateName(OutputStream& out, const PirateTeam& team)
{
    out << ColorFromByte(PirateColor(team));
    out.PutUntranslated(PirateName(team));
    return out << NormalColor;
}

int ChoosePirateTeam()
{
    // Checked first, because an empty menu would leave the ruler nothing to pick.
    if (ActivePirateTeams() == 0) {
        Caller() << "No pirate teams have been created.\n";
        return -1;
    }
    Menu menu("Pirates", "Pirate Teams", kChooserColors);
    // The digit keeps the team's own number, so skipped teams leave gaps: with teams 2 and 5
    // active the keys are 2 and 5.
    for (int k = 1; k <= kPirateTeams; ++k) {
        const PirateTeam& team = Pirate(k);
        if (!team.IsActive())
            continue;
        MenuItem* item = menu.AddItem(PirateName(team), static_cast<char>('0' + k), k);
        if (item == nullptr)
            continue;
        item->Colors() = {6, 15, PirateColor(team), 7, 7, 7, 7, 7};
        menu.ApplyItemColorResource(*item);
    }
    return menu.Run(MenuDisplay::Full, kNoMenuDefault);
}

} // namespace qel
