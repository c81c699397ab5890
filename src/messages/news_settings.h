#pragma once
// Which events the news tells of, read once from the resources and
// consulted by the Parts that write those news items.
namespace qel {

struct NewsSettings {
    bool failedCovertOps = true;  // "News.FailedCovertOps"
    bool attackVictim = true;     // "News.AttackVictim": invasion news names the victim
    bool pirateRaids = false;     // "News.PirateRaids": raids on pirate teams
    bool civilWar = true;         // "News.CivilWar": major civil wars
};

// Read from the resources on first use.
const NewsSettings& TheNewsSettings();
// The settings read again (after the resources changed).
void ReloadNewsSettings();

} // namespace qel
