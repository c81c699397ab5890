/*
 * Runs the sysop's tools from one table, which both fills the menu and holds the function for each
 * choice. Both run modes lead to the same menu loop, but the reset mode first makes the data
 * directory and asks for the system names when they are needed. With defaults switched on, the
 * reset mode skips the menu, answers everything unattended and reports the result through its exit
 * code.
 */
#include "sysop/sysop_menu.h"

#include <array>

#include "config/resource.h"
#include "config/settings.h"
#include "galaxy/galaxy.h"
#include "messages/messages.h"
#include "platform/files.h"
#include "screens/menu.h"
#include "storage/galaxy/galaxy_files.h"
#include "sysop/empire_viewer.h"
#include "sysop/game_reset.h"
#include "sysop/nobody_plays.h"
#include "sysop/pirate_editor.h"
#include "sysop/player_editor.h"
#include "sysop/with_galaxy.h"
#include "terminal/caller.h"
#include "terminal/output_colors.h"
#include "terminal/user_stream.h"

namespace qel {

namespace {

constexpr MenuColors kSysopMenuColors = {14, 8, 7, 15, 7, 8, 8, 7, 7, 7};

struct SysopItem {
    const char* label;
    char key;
    int id;
    void (*act)(SystemRecord&);
    // Rewrites records wholesale: refused while callers play.
    bool alone = false;
};

// The id ties a menu choice back to its row and is separate from the key: E has id 10. Ids must
// differ, since the menu loop runs each row whose id matches.
constexpr std::array<SysopItem, 9> kSysopItems = {{
    {"Status", '1', 1, [](SystemRecord& system) { ShowSystemInformation(system); }},
    {"Reset the Game", '2', 2, [](SystemRecord&) { (void)ResetGame(); }, true},
    {"Reset and set up a Tournament", '3', 3, [](SystemRecord&) { SetUpTournament(); }, true},
    {"Change System Names", '4', 4, [](SystemRecord&) { ChangeSystemNames(); }, true},
    {"Read Messages", '6', 6, [](SystemRecord&) { (void)WithGalaxy(ReviewAllMessages); }},
    {"Send a Message", '7', 7,
     [](SystemRecord&) { (void)WithGalaxy([] { (void)SendMessage(-1, ""); }); }},
    {"Empire Viewer", 'E', 10, [](SystemRecord&) { EmpireViewer(); }},
    {"Player Editor", 'P', 11, [](SystemRecord&) { PlayerEditor(); }, true},
    {"Pirate Editor", 'T', 12, [](SystemRecord&) { PirateEditor(); }, true},
}};

void NameLine(const char* label, std::string_view name)
{
    Caller() << NormalColor << label << NumberColor() << name << NormalColor << "\n";
}

bool NeedsSetUp(const SystemRecord& system)
{
    return !system.IsValid() || system.SysopName().empty();
}

int RunUnattendedReset()
{
    if (!NobodyPlays())
        return 1;
    SystemRecord& system = System();
    // A missing BBS name also brings on the set-up here, while the interactive run asks only when
    // the record is invalid or has no sysop name.
    if (NeedsSetUp(system) || system.BbsName().empty())
        SetUpSystem(UnattendedAnswers());
    // A result of 1 from the reset becomes exit code 0; any other result becomes 1.
    return ResetGame(UnattendedAnswers()) == 1 ? 0 : 1;
}

} // namespace

void ShowSystemInformation(const SystemRecord& system)
{
    Caller() << ColorPair(14) << "\nSystem Information\n";
    NameLine("BBS:   ", system.BbsName());
    NameLine("Sysop: ", system.SysopName());
}

void SysopMenu(SystemRecord& system)
{
    for (;;) {
        Menu menu("Sysop", "Sysop", kSysopMenuColors);
        for (const SysopItem& item : kSysopItems)
            (void)menu.AddItem(item.label, item.key, item.id);
        const int id = menu.Run(MenuDisplay::Full, kNoMenuDefault);
        if (id == kMenuQuit)
            return;
        // The flag is tested before the check for other callers, so an item that may run beside
        // them neither asks nor prints the refusal.
        for (const SysopItem& item : kSysopItems)
            if (item.id == id && (!item.alone || NobodyPlays()))
                item.act(system);
    }
}

int RunResetMode()
{
    // Reading the system record opens "Data/System.II", which a new game
    // directory does not have yet: the directory comes first, so a clean
    // first reset logs nothing.
    (void)MakeDirectories(kDataDirectory);
    if (Resource(Setting::ResetDefaults).AsBool())
        return RunUnattendedReset();
    if (NeedsSetUp(System()))
        SetUpSystem();
    SysopMenu(System());
    return 0;
}

int RunSysopMode()
{
    // Goes straight to the menu, without the set-up test of the reset mode.
    SysopMenu(System());
    return 0;
}

} // namespace qel
