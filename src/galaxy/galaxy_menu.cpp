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

// Being in use is not enough: an empire with 0 planets or 0 population still fills its slot, but
// it gets neither the Diplomacy item nor the turn default.
bool Alive(const Empire& empire)
{
    return empire.InUse() && empire.TotalPlanets() > 0 && empire.population > 0;
}

// What the menu knows about the caller at one moment. It is looked at
// twice a pass: to build the menu, and again once the key is in to act on
// it, because in a game shared by several nodes the step that takes the
// key may find the empire gone (removed by another node's maintenance) and
// its slot taken by a newcomer while the caller sat at the prompt. No
// item works on an empire looked at before the key.
struct Pass {
    std::string_view userName;
    int player = -1;
    Empire* empire = nullptr;  // null for a visitor: no player or no empire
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
    // The last day itself still counts as a day of play; the results replace joining and playing
    // from the day after, whether or not the caller has an empire.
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
    // The play finds the player's empire itself, and says when there is none.
    Player player(pass.player);
    if (PlayHook())
        PlayHook()(player);
}

// The fourth item is what the menu offered; the play and the join look at
// the caller again themselves.
void ActOnFourth(FourthItem offered, const Pass& now)
{
    switch (offered) {
    case FourthItem::TournamentResults: ShowTournamentResults(Galaxy(), Empires()); break;
    case FourthItem::Join: JoinGame(now.userName); break;
    case FourthItem::Play: Play(now); break;
    }
}

const char* FourthLabel(FourthItem fourth)
{
    // Indexed by the enum's value, so the order must follow FourthItem: TournamentResults is 0,
    // Join is 1 and Play is 2.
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
    // An absent item leaves a gap and the others keep their keys: with messages off, 6 and 7 are
    // missing and Scores is still 8.
    for (const Row& row : rows)
        if (row.present)
            (void)menu.AddItem(row.label, row.key, row.id);
}

// The items of a ruler, offered only with an empire; chosen when the
// empire has gone since the menu was drawn, they are refused as the play is.
Empire* RulersEmpire(const Pass& now)
{
    if (now.empire == nullptr)
        Caller() << kNoEmpire;
    return now.empire;
}

void ShowNewNewsOf(const Pass& now)
{
    Empire* empire = RulersEmpire(now);
    if (empire == nullptr)
        return;
    const DateTime seenNow = ShowNewNews(empire->newsSeenTime);
    // The news pauses between screens: the time goes to the caller's
    // empire as it stands after them.
    if (Empire* still = LookAtCaller(now.userName).empire)
        still->newsSeenTime = seenNow;
}

void ReadMessagesAs(const Pass& now)
{
    if (now.empire != nullptr)
        (void)ReadMessages(*now.empire);
    else
        ListPublicMessages();
}

void SendMessageAs(const Pass& now)
{
    if (now.empire != nullptr)
        (void)SendMessage(now.empire->empireNumber, now.empire->Name());
    else
        (void)SendMessage(-1, "Visitor: " + std::string(now.userName));
}

void Act(int id, FourthItem offered, const Pass& now)
{
    switch (id) {
    case kGalaxyStatus: ShowGameInformation(Galaxy()); break;
    case kGalaxyNewNews: ShowNewNewsOf(now); break;
    case kGalaxyDailyNews: ShowDailyNews(); break;
    case kGalaxyFourth: ActOnFourth(offered, now); break;
    case kGalaxyYourStatus:
        if (Empire* empire = RulersEmpire(now))
            ShowStatus(*empire, StatusView::Private, Caller());
        break;
    case kGalaxyScores: ShowScores(); break;
    case kGalaxyDiplomacy:
        if (RulersEmpire(now) != nullptr && DiplomacyOpen(now) && DiplomacyEnabled())
            DiplomacyMenu(*now.empire, Caller());
        break;
    case kGalaxyReadMessages: ReadMessagesAs(now); break;
    case kGalaxySendMessages: SendMessageAs(now); break;
    default: break;
    }
}

} // namespace

// The rules run in order and a later one can undo an earlier one. For a caller who has yet to
// join, a default of 6 becomes 8; once Scores has been chosen, the last rule turns that 8 into no
// default. With 3 of 5 turns used, a living empire gets item 4 whatever the default was; with 5 of
// 5 used, a default of 4 is dropped and any other goes on to the later rules.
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
        Act(id, pass.fourth, LookAtCaller(userName));
    }
}

} // namespace qel
