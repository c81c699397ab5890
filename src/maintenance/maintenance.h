#pragma once
// The galaxy's catch-up on the time that passed since it was last entered.
// Nothing runs on a timer: maintenance runs whenever a caller enters the
// galaxy and in the "Maintenance" run mode. Hourly maintenance counts off
// the hours gone by; daily maintenance, once per maintenance interval
// however many were missed, backs up the data files, moves the daily news
// on and prints the newspaper, advances the illegal weapons, gives every
// empire its turns for the new day, removes dead and inactive empires,
// draws the lottery, chooses the day's masters and moves the interest rate.
namespace qel {

// What a maintenance run did.
enum class MaintenanceRun {
    GalaxyNotOpen,  // no galaxy to maintain (the game was never reset)
    GameOver,       // the last day of play is past: nothing changes any more
    HourlyOnly,     // no daily maintenance was due
    Daily,          // the daily maintenance ran
};

// The whole catch-up. It opens the galaxy for its work and closes it again;
// the galaxy is saved at once after a daily maintenance even when an outer
// open holds it, so that a visit cut off later cannot make the day's
// maintenance run twice.
MaintenanceRun RunMaintenance();

// The main menu's catch-up before the galaxy menu, with the galaxy open.
void CatchUpMaintenance();

// The "Maintenance" run mode: "Running system maintenance:" and the
// catch-up. The exit code: 0, or 1 when there is no galaxy.
int RunMaintenanceMode();

} // namespace qel
