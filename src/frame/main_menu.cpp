/*
 * Runs the menu one pass at a time: check the time, look the caller up by name, show the entries,
 * then act on the choice. The lookup is repeated on each pass, so entries that need a player
 * record appear once one exists. A galaxy visit opens the galaxy, catches up maintenance, shows
 * its menu and closes it again.
 */
#include "frame/main_menu.h"

#include "economy/preferences.h"
#include "frame/play.h"
#include "frame/status_hooks.h"
#include "galaxy/galaxy.h"
#include "galaxy/galaxy_menu.h"
#include "galaxy/online_callers.h"
#include "galaxy/play_hook.h"
#include "galaxy/rankings.h"
#include "maintenance/maintenance.h"
#include "screens/help.h"
#include "screens/menu.h"
#include "storage/galaxy/player.h"
#include "storage/galaxy/system_record.h"
#include "sysop/sysop_menu.h"
#include "terminal/caller.h"
#include "terminal/door_file.h"
#include "terminal/output_colors.h"
#include "terminal/text_file.h"
#include "terminal/time_limit.h"
#include "terminal/user_stream.h"

namespace qel {

namespace {

// These are the ids a menu pass returns, not the keys: the settings entry has id 13 but key 'P'.
enum MainMenuId : int {
    kStatus = 1,
    kGalaxy = 2,
    kWhoAmI = 3,
    kBulletins = 4,
    kRankings = 8,
    kSettings = 13,
    kMoreHelp = 15,
    kQuit = 99,
};

const MenuColors kMainMenuColors{14, 8, 7, 15, 7, 8, 8, 7, 7, 7};

void VisitTheGalaxy(std::string_view callerName, OutputStream& out)
{
    // A failed open returns before CloseGalaxy, so only a galaxy opened here is closed here.
    if (OpenGalaxy() <= 0) {
        out << "The game has not been reset.  Please inform the sysop.\n";
        return;
    }
    CatchUpMaintenance();
    GalaxyMenu(callerName);
    CloseGalaxy();
}

int RunMenuPass(bool hasPlayer, int defaultId)
{
    Menu menu("System", "System", kMainMenuColors);
    menu.AddItem("Status", '1', kStatus);
    menu.AddItem("Visit the Galaxy", '2', kGalaxy);
    if (hasPlayer)
        menu.AddItem("Who am I?", '3', kWhoAmI);
    menu.AddItem("Bulletins", '4', kBulletins);
    menu.AddItem("Rankings", '8', kRankings);
    if (hasPlayer)
        menu.AddItem("Change your settings", 'P', kSettings);
    menu.AddItem("More Help", 'H', kMoreHelp);
    menu.AddItem("Quit", 'Q', kQuit);
    // A second key for quitting, with an empty label; it returns the same id as 'Q'.
    menu.AddItem("", '0', kQuit);
    menu.SetPromptHook(AlsoPlayingPrompt);
    return menu.Run(MenuDisplay::Full, defaultId);
}

} // namespace

int NextMainMenuDefault(int chosen, int current)
{
    // With the default at 2, choosing 1 keeps 2 and choosing 2 gives 99, which then stays for the
    // later passes.
    return chosen == kGalaxy ? kQuit : current;
}

void RunMainMenu()
{
    OutputStream& out = Caller();
    const std::string& callerName = TheDoorInfo().callerName;
    // Installed before the loop, so the hook is in place before the galaxy menu can be entered.
    PlayHook() = [](Player& player) { Play(player); };
    int defaultId = kGalaxy;
    for (;;) {
        CheckTime();
        int playerNumber = FindPlayerByUserName(callerName);
        ShowCallerOnStatusBars("Main Menu", ' ');
        int chosen = RunMenuPass(playerNumber >= 0, defaultId);
        if (chosen == kQuit || chosen == kMenuQuit)
            break;
        if (chosen == kStatus)
            ShowSystemInformation(System());
        if (chosen == kGalaxy)
            VisitTheGalaxy(callerName, out);
        if (chosen == kWhoAmI && playerNumber >= 0)
            Player(playerNumber).ShowWhoAmI(out);
        if (chosen == kBulletins)
            ShowBulletins();
        if (chosen == kRankings)
            ShowRankings();
        // The number is tested as well as the choice, so that no Player is built from a negative
        // number.
        if (chosen == kSettings && playerNumber >= 0) {
            Player player(playerNumber);
            PlayerPreferences(player);
        }
        if (chosen == kMoreHelp)
            ShowExtraHelp();
        defaultId = NextMainMenuDefault(chosen, defaultId);
    }
    (void)ShowScreen("Return");
}

} // namespace qel
