#include "galaxy/galaxy_menu.h"

#include <array>
#include <string>

#include "config/resource.h"
#include "config/settings.h"
#include "diplomacy/diplomacy.h"
#include "diplomacy/treaty_queries.h"
#include "empire/empire_table.h"
#include "empire/status_display.h"
#include "galaxy/galaxy_news.h"
#include "messages/messages.h"
#include "terminal/status_bars.h"
#include "galaxy/game_information.h"
#include "galaxy/join_game.h"
#include "galaxy/online_callers.h"
#include "galaxy/play_hook.h"
#include "galaxy/tournament_results.h"
#include "military/pirate_creation.h"
#include "screens/menu.h"
#include "galaxy/rankings.h"
#include "storage/galaxy/galaxy_state.h"
#include "storage/galaxy/player.h"
#include "terminal/caller.h"
#include "terminal/time_limit.h"
#include "terminal/user_stream.h"

namespace qel {

namespace {

constexpr MenuColors kGalaxyMenuColors = {14, 4, 12, 15, 7, 13, 14, 7, 7, 7};

bool Alive(const Empire& empire)
{
    return empire.InUse() && empire.TotalPlanets() > 0 && empire.population > 0;
}

// What one pass of the menu knows about the caller.
struct Pass {
    std::string_view userName;
    int player = -1;
    Empire* empire = nullptr;
    FourthItem fourth = FourthItem::Join;
};

Pass LookAtCaller(std::string_view userName)
{
    Pass pass;
    pass.userName = userName;
    pass.player = FindPlayerByUserName(userName);
    const int slot = FindByPlayer(Empires(), pass.player);
    if (slot >= 0)
        pass.empire = &Empires()[static_cast<std::size_t>(slot)];
    if (Galaxy().lastDayOfPlay < Today())
        pass.fourth = FourthItem::TournamentResults;
    else
        pass.fourth = pass.empire != nullptr ? FourthItem::Play : FourthItem::Join;
    return pass;
}

bool MessagesOn() { return Resource(Setting::Messages).AsBool(); }

bool DiplomacyOpen(const Pass& pass)
{
    return pass.empire != nullptr && Alive(*pass.empire) && Galaxy().lastDayOfPlay >= Today()
        && Resource(Setting::Diplomacy).AsBool();
}

void Play(const Pass& pass)
{
    Player player(pass.player);
    if (PlayHook())
        PlayHook()(player);
}

void ActOnFourth(const Pass& pass)
{
    switch (pass.fourth) {
    case FourthItem::TournamentResults: ShowTournamentResults(Galaxy(), Empires()); break;
    case FourthItem::Join: JoinGame(pass.userName); break;
    case FourthItem::Play: Play(pass); break;
    }
}

const char* FourthLabel(FourthItem fourth)
{
    static constexpr std::array<const char*, 3> kLabels = {
        "See Tournament Results", "Join this Game", "Play QEL!"};
    return kLabels[static_cast<std::size_t>(fourth)];
}

void AddItems(Menu& menu, const Pass& pass)
{
    const bool hasEmpire = pass.empire != nullptr;
    struct Row {
        const char* label;
        char key;
        int id;
        bool present;
    };
    const std::array<Row, 9> rows = {{
        {"Status", '1', kGalaxyStatus, true},
        {"New News", '2', kGalaxyNewNews, hasEmpire},
        {"Daily News", '3', kGalaxyDailyNews, true},
        {FourthLabel(pass.fourth), '4', kGalaxyFourth, true},
        {"See Your Status", '5', kGalaxyYourStatus, hasEmpire},
        {"Read Messages", '6', kGalaxyReadMessages, MessagesOn()},
        {"Send Messages", '7', kGalaxySendMessages, MessagesOn()},
        {"Scores", '8', kGalaxyScores, true},
        {"Diplomacy", '9', kGalaxyDiplomacy, DiplomacyOpen(pass)},
    }};
    for (const Row& row : rows)
        if (row.present)
            (void)menu.AddItem(row.label, row.key, row.id);
}

void Act(int id, const Pass& pass)
{
    switch (id) {
    case kGalaxyStatus: ShowGameInformation(Galaxy()); break;
    case kGalaxyNewNews: ShowNewNews(*pass.empire); break;
    case kGalaxyDailyNews: ShowDailyNews(); break;
    case kGalaxyFourth: ActOnFourth(pass); break;
    case kGalaxyYourStatus:
        if (pass.empire->InUse())
            ShowStatus(*pass.empire, StatusView::Private, Caller());
        break;
    case kGalaxyScores: ShowScores(); break;
    case kGalaxyDiplomacy:
        if (pass.empire->InUse() && DiplomacyEnabled())
            DiplomacyMenu(*pass.empire, Caller());
        break;
    case kGalaxyReadMessages:
        if (pass.empire->InUse())
            (void)ReadMessages(*pass.empire);
        else
            ListPublicMessages();
        break;
    case kGalaxySendMessages:
        if (pass.empire->InUse())
            (void)SendMessage(pass.empire->empireNumber, pass.empire->Name());
        else
            (void)SendMessage(-1, "Visitor: " + std::string(pass.userName));
        break;
    default: break;
    }
}

} // namespace

int NextGalaxyDefault(int current, const GalaxyDefaultInputs& inputs)
{
    int next = current;
    if (inputs.fourth == FourthItem::Join && next == kGalaxyReadMessages)
        next = kGalaxyScores;
    if (inputs.fourth == FourthItem::Play) {
        const Empire* e = inputs.empire;
        const bool turnsLeft = e != nullptr && e->turnsUsedToday < e->turnsPerPeriod && Alive(*e);
        if (turnsLeft)
            next = kGalaxyFourth;
        else if (next == kGalaxyFourth)
            next = kNoMenuDefault;
    }
    if (!inputs.messagesOn && next == kGalaxyReadMessages)
        next = kNoMenuDefault;
    if ((inputs.usedMessages && next == kGalaxyReadMessages)
        || (inputs.usedScores && next == kGalaxyScores))
        next = kNoMenuDefault;
    return next;
}

void GalaxyMenu(std::string_view userName)
{
    // The pirate teams are named on the first entry after a new game.
    (void)CreatePirateTeams();
    int defaultId = kGalaxyReadMessages;
    bool usedMessages = false;
    bool usedScores = false;
    for (;;) {
        CheckTime();
        DrawStatusBars(userName, "Galaxy Menu", ' ');
        const Pass pass = LookAtCaller(userName);
        NoteCallersEmpire(pass.empire);
        defaultId = NextGalaxyDefault(
            defaultId, {pass.fourth, pass.empire, MessagesOn(), usedMessages, usedScores});
        Menu menu("Galaxy", "Galaxy Menu", kGalaxyMenuColors);
        AddItems(menu, pass);
        menu.SetPromptHook(AlsoPlayingPrompt);
        const int id = menu.Run(MenuDisplay::Full, defaultId);
        if (id == kMenuQuit)
            return;
        usedMessages = usedMessages || id == kGalaxyReadMessages;
        usedScores = usedScores || id == kGalaxyScores;
        Act(id, pass);
    }
}

} // namespace qel
