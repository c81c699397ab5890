#include "maintenance/maintenance.h"

#include <string>
#include <utility>
#include <vector>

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
#include "terminal/visit_log.h"

namespace qel {

namespace {

std::string DayText(const GalaxyRecord& galaxy)
{
    const int day = DayOfPlay(galaxy, Today());
    return day > 0 ? "day " + std::to_string(day) + " of play" : "before the first day of play";
}

std::string Counted(std::int64_t count, const char* noun)
{
    return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

// True when it ran.
bool RunHourlyMaintenance(GalaxyRecord& galaxy)
{
    if (!HourlyMaintenanceDue(galaxy, Now()))
        return false;
    StatusText status(Caller(), "Running hourly maintenance...");
    const DateTime now = Now();
    // Each hour counted off offers every team its growth, but a growth stamps
    // the team with the time, so only the first offer of a run can grow it:
    // one offer a team stands for them all.
    const std::int64_t hours = CountOffHours(galaxy, now);
    if (hours > 0)
        for (PirateTeam& team : PirateTeams())
            (void)RegeneratePirateTeam(team, now);
    LogVisitLine("Hourly maintenance, " + DayText(galaxy) + ": " + Counted(hours, "hour") + " counted off.");
    return true;
}

// The slots in use, with their empires' names.
std::vector<std::pair<std::size_t, std::string>> EmpiresInUse()
{
    std::vector<std::pair<std::size_t, std::string>> inUse;
    for (std::size_t slot = 0; slot < Empires().size(); ++slot)
        if (Empires()[slot].InUse())
            inUse.emplace_back(slot, std::string(Empires()[slot].Name()));
    return inUse;
}

// "2 empires removed (Basalt, Cobalt)", "no empire removed".
std::string RemovedText(const std::vector<std::pair<std::size_t, std::string>>& before)
{
    std::string names;
    int removed = 0;
    for (const auto& [slot, name] : before)
        if (!Empires()[slot].InUse())
            names += (removed++ ? ", " : "") + name;
    if (removed == 0)
        return "no empire removed";
    return Counted(removed, "empire") + " removed (" + names + ")";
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
};

void RunDailyMaintenance(GalaxyRecord& galaxy)
{
    Caller() << "Running daily maintenance...\n";
    const auto before = EmpiresInUse();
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
    LogVisitLine("Daily maintenance, " + DayText(galaxy) + ": " + RemovedText(before) + ".");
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
        bool ran = RunHourlyMaintenance(galaxy);
        run = MaintenanceRun::HourlyOnly;
        if (DailyMaintenanceDue(galaxy, Today())) {
            RunDailyMaintenance(galaxy);
            run = MaintenanceRun::Daily;
            ran = true;
        }
        // The pages follow the game hour by hour, not only day by day.
        if (ran)
            ExportWebPagesIfSet();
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
