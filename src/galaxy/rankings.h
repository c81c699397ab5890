#pragma once
// The score screens of the galaxy: the score table for callers, the day's
// masters and the rankings by planets, net worth, score and tournament
// points.
#include <cstdint>
#include <span>
#include <vector>

#include "empire/empire.h"
#include "storage/galaxy/galaxy_record.h"

namespace qel {

// One of the day's masters: the galaxy record's slot of the empire that
// holds the title, the title and the colour it is shown in.
struct MasterTitle {
    std::int16_t GalaxyRecord::*holder;
    const char* name;
    int color;
};
inline constexpr MasterTitle kPlanetMasterTitle{&GalaxyRecord::planetMaster, "Planet Master", 11};
inline constexpr MasterTitle kSolarMasterTitle{&GalaxyRecord::solarMaster, "Solar Master", 14};
inline constexpr MasterTitle kWeaponsMasterTitle{&GalaxyRecord::weaponsMaster, "Weapons Master", 13};
// The masters in the order the masters screen and the score marks name them.
inline constexpr const MasterTitle* kMasterTitles[] = {&kPlanetMasterTitle, &kSolarMasterTitle,
                                                       &kWeaponsMasterTitle};

// A line feed and the score table of the occupied empires.
void ShowScores();

// "Today's Planet Master is ..." and the same for the Solar and Weapons
// Masters, for each master the galaxy has today.
void ShowMasters();

// One figure of every empire with a name, ranked highest first.
struct RankingEntry {
    int slot = 0;
    long long planets = 0;
    long long netWorth = 0;
    long long score = 0;
    long long masterPoints = 0;
};
enum class RankBy { Planets, NetWorth, Score, MasterPoints };

// Reorders `entries`, highest first, by exchanging pairs that are out of
// order; equal figures are never exchanged with each other, so each ranking
// starts from the order the previous one left.
void RankEntries(std::vector<RankingEntry>& entries, RankBy figure);

// The empires with a name, in slot order.
std::vector<RankingEntry> RankingEntries(std::span<const Empire> empires);
// The entries of RankingEntries in the order the rankings screen shows them
// after its ranking by `figure`, the rankings before it applied first (so
// equal figures keep the order those left).
std::vector<RankingEntry> RankedThrough(std::vector<RankingEntry> entries, RankBy figure);

// The four (three outside a tournament) rankings, each as a drawn menu
// followed by the pause prompt.
void ShowRankings();

} // namespace qel
