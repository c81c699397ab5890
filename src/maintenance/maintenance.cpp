#include "maintenance/maintenance.h"

#include "covert/event.h"
#include "economy/bank_investment.h"
#include "economy/planet_market.h"
#include "messages/messages.h"
#include "messages/news_reader.h"
#include "messages/reports.h"

#include "empire/empire_table.h"
#include "galaxy/empire_removal.h"
#include "galaxy/galaxy.h"
#include "maintenance/data_backup.h"
#include "maintenance/day_masters.h"
#include "maintenance/galaxy_drift.h"
#include "maintenance/maintenance_schedule.h"
#include "maintenance/news_rotation.h"
#include "maintenance/newspaper.h"
#include "maintenance/status_text.h"
#include "military/pirate_growth.h"
#include "sysop/web_export.h"
#include "terminal/caller.h"
#include "terminal/date_time.h"
#include "terminal/key_input.h"
#include "terminal/user_stream.h"

namespace qel {

namespace {

void RunHourlyMaintenance(GalaxyRecord& galaxy)
{
    if (!HourlyMaintenanceDue(galaxy, Now()))
        return;
    StatusText status(Caller(), "Running hourly maintenance...");
    const DateTime now = Now();
    // Each hour counted off offers every team its growth, but a growth stamps
    // the team with the time, so only the first offer of a run can grow it:
    // one offer a team stands for them all.
    if (CountOffHours(galaxy, now) > 0)
        for (PirateTeam& team : PirateTeams())
            (void)RegeneratePirateTeam(team, now);
}

void UpdateNewsFiles(GalaxyRecord& galaxy)
{
    RotateDailyNews();
    ExportAllNews();
    PrintNewspaper(galaxy, Empires());
}

void BackUp(GalaxyRecord&) { BackUpDataFiles(); }

void SweepInvestments(GalaxyRecord&)
{
    (void)ProcessDueEvents();
}

// A visit leaves the message and report files alone when nothing in them
// is for its ruler; what has expired there goes once a day here (or at
// the next sweep that changes the file).
void DropObsoleteRecords(GalaxyRecord&)
{
    DropObsoleteMessages();
    DropObsoleteReports();
}

// Every empire's day: first the upkeep (which may remove the empire), then
// among those left the lottery and the masters.
void CheckScoresAndLottery(GalaxyRecord& galaxy)
{
    EmpireTable& empires = Empires();
    const DayMasters yesterday = MastersOf(galaxy);
    galaxy.solarMaster = galaxy.planetMaster = galaxy.weaponsMaster = -1;
    const std::int32_t winningTicket = DrawWinningTicket(galaxy);
    for (Empire& empire : empires) {
        if (!empire.InUse())
            continue;
        if (galaxy.firstDayOfPlay > empire.lastPlayedTime)
            empire.lastPlayedTime = galaxy.firstDayOfPlay;
        DailyEmpireUpkeep(empire);
    }
    PayLottery(galaxy, empires, winningTicket);
    AwardMasters(galaxy, empires, ChooseMasters(empires), yesterday);
}

struct DailyStep {
    const char* status;  // shown while the step runs; null for none
    void (*run)(GalaxyRecord&);
};

const DailyStep kDailySteps[] = {
    {"Making backups...", BackUp},
    {"Updating news files...", UpdateNewsFiles},
    {nullptr, SweepInvestments},
    {"Searching for illegal nuclear bomb traders...", AdvanceIllegalWeapons},
    {"Checking top scores and lottery...", CheckScoresAndLottery},
    {nullptr, DropObsoleteRecords},
    {nullptr, MoveInterestRate},
    {nullptr, ExportWebPagesIfSet},
};

void RunDailyMaintenance(GalaxyRecord& galaxy)
{
    Caller() << "Running daily maintenance...\n";
    for (const DailyStep& step : kDailySteps) {
        if (step.status == nullptr) {
            step.run(galaxy);
            continue;
        }
        StatusText status(Caller(), step.status);
        step.run(galaxy);
    }
    galaxy.lastDailyMaintenance = Today();
    galaxy.lastHourlyMaintenance = Today();
}

} // namespace

MaintenanceRun RunMaintenance()
{
    // Others see the galaxy only before or after all of it.
    const WholeStep whole;
    if (OpenGalaxy() <= 0)
        return MaintenanceRun::GalaxyNotOpen;
    GalaxyRecord& galaxy = Galaxy();
    MaintenanceRun run = MaintenanceRun::GameOver;
    if (galaxy.lastDayOfPlay >= Today()) {
        RegeneratePlanets(galaxy, Now());
        RunHourlyMaintenance(galaxy);
        run = MaintenanceRun::HourlyOnly;
        if (DailyMaintenanceDue(galaxy, Today())) {
            RunDailyMaintenance(galaxy);
            run = MaintenanceRun::Daily;
        }
    }
    CloseGalaxy();
    if (run == MaintenanceRun::Daily && IsGalaxyOpen())
        (void)SaveGalaxy();
    return run;
}

void CatchUpMaintenance() { (void)RunMaintenance(); }

int RunMaintenanceMode()
{
    Caller() << "Running system maintenance:\n";
    if (RunMaintenance() == MaintenanceRun::GalaxyNotOpen) {
        Caller() << "The game has not been reset.  Please inform the sysop.\n";
        return 1;
    }
    return 0;
}

} // namespace qel
