#include "sysop/empire_viewer.h"

#include <string>

#include "empire/empire_table.h"
#include "empire/status_display.h"
#include "galaxy/empire_removal.h"
#include "galaxy/galaxy.h"
#include "messages/news_stream.h"
#include "storage/galaxy/player.h"
#include "storage/galaxy/presence.h"
#include "terminal/caller.h"
#include "terminal/output_colors.h"
#include "terminal/prompts.h"
#include "terminal/user_stream.h"

namespace qel {

namespace {

constexpr int kNameLength = 30;
constexpr ColorPair kYellow{14, kKeepBackground};

// "[L]etter" with the rest of the word in the normal colour.
void HotWord(char letter, const char* rest)
{
    Caller() << BracketColor() << "[" << BoldColor() << letter << BracketColor() << "]"
             << NormalColor << rest;
}

void ShowEmpire(const Empire& empire)
{
    UserStream& out = Caller();
    out << "\nStatus of empire:  " << EmpireColor();
    out.PutUntranslated(empire.Name());
    out << NormalColor << "\n";
    out << "Controlled by player #" << NumberColor() << static_cast<int>(empire.playerNumber)
        << NormalColor;
    std::string ruler;
    std::string user;
    if (empire.playerNumber >= 0) {
        Player player(empire.playerNumber);
        ruler = player.RulerName();
        user = player.UserName();
        player.SetNumber(-1);  // only read
    }
    out << "(";
    out.PutUntranslated(ruler);
    out << ") Username is " << user << "\n";
    ShowStatus(empire, StatusView::Private, out);
}

int AskChange()
{
    Caller() << "Change ";
    HotWord('P', "layer, ");
    HotWord('E', "mpire Name, ");
    HotWord('D', "elete Empire, or ");
    HotWord('Q', "uit?  ");
    Caller() << InputColor;
    return ChooseKey("QPDE");
}

void ChangePlayer(Empire& empire)
{
    Caller() << "Change Player" << NormalColor << "\nNew username:  ";
    const std::string text = ToUpper(ReadLine(kNameLength));
    const int number = FindPlayerByUserName(text);
    if (number == -1 && !text.empty()) {
        Caller() << "Player record not found.  If you wish to change the handle of a user, use "
                    "the Player Editor; if you wish to transfer control, the second player must "
                    "create a player record by Joining the Game but not entering an Empire name; "
                    "then the player will have a record and you can return here to change the "
                    "empire's controlling player.\n";
    } else {
        Caller() << "Change player to #" << number << " (" << EmpireColor() << text
                 << NormalColor << ")";
        if (AskYesNo("", Enter::MeansNo)) {
            int owner = -1;
            if (number >= 0) {
                Player player(number);
                owner = player.Number();
            }
            empire.SetPlayer(owner);
        }
    }
    Pause();
}

void WriteRenameNews(const Empire& empire, std::string_view newName)
{
    NewsStream& news = TheNews();
    news << "Empire " << EmpireColor();
    news.PutUntranslated(empire.Name());
    news << NormalColor << " changed name to " << kYellow << newName << NormalColor << ".\n";
}

void ChangeEmpireName(Empire& empire)
{
    Caller() << "Change Empire Name" << NormalColor << "\nNew empire name:  ";
    const std::string text = ReadLine(kNameLength);
    // An empire without a name counts as an empty slot, so an empty answer
    // keeps the old name rather than orphaning the empire.
    if (!text.empty()) {
        Caller() << "Change empire name to " << EmpireColor() << text << NormalColor;
        if (AskYesNo("", Enter::MeansNo)) {
            WriteRenameNews(empire, text);
            empire.SetName(text);
        }
    }
    Pause();
}

// True when the sysop confirmed the deletion.
bool ConfirmDeletion()
{
    Caller() << "Delete Player" << NormalColor << "\n";
    const bool yes = AskYesNo("Delete this player", Enter::MeansNo);
    if (!yes)
        Caller() << kYellow << "Aborted\n";
    Pause();
    return yes;
}

void DeleteEmpire(Empire& empire)
{
    Caller() << kYellow << "Deleting player...\n";
    NewsStream& news = TheNews();
    news << "Empire " << EmpireColor();
    news.PutUntranslated(empire.Name());
    news << NormalColor << " was deleted by the sysop.\n";
    RemoveEmpireFromGame(empire);
    empire.Reset(-1);
}

// In a game shared by several nodes, an empire whose ruler plays now is
// only looked at: a new ruler, name or deletion would pull it from under
// the ruler's feet.
bool RulerIsAway(const Empire& empire)
{
    for (const OnlineCaller& caller : OnlineCallers())
        if (!caller.self && caller.empire == empire.Name()) {
            Caller() << NormalColor << "Not while its ruler is playing: " << caller.Shown() << " (node "
                     << caller.node << ").\n";
            return false;
        }
    return true;
}

// The empire as the sysop was shown it. In a game shared by several nodes
// another node's maintenance may remove it, and a newcomer take the slot,
// while the sysop decides; a change is then refused rather than made to
// whatever the slot holds now.
struct ShownEmpire {
    std::string name;
    int player = -1;

    explicit ShownEmpire(const Empire& empire) : name(empire.Name()), player(empire.playerNumber) {}
    bool StillIn(const Empire& empire) const { return RuledBy(empire, player) && empire.Name() == name; }
};

int EmpireGone()
{
    Caller() << NormalColor << "Empire doesn't exist.\n";
    CloseGalaxy();
    return 0;
}

// The same below a question the sysop has answered.
int EmpireGoneSinceAsked()
{
    Caller() << NormalColor << "\n";
    return EmpireGone();
}

} // namespace

void EmpireViewer()
{
    Terminal().pageLength = 0;
    while (EditEmpire() != 0) {
    }
}

// FIXME: the idle routine should be off while an empire is edited, but the
// key reader offers no way to read the installed routine back and restore
// it afterwards.
int EditEmpire()
{
    const int slot = ChooseEmpireLocal();
    if (slot < 0) {
        CloseGalaxy();
        return 0;
    }
    Empire& empire = Empires()[static_cast<std::size_t>(slot)];
    if (empire.Name().empty())
        return EmpireGone();
    for (;;) {
        ShowEmpire(empire);
        const ShownEmpire shown(empire);
        int key = AskChange();
        if (key != 'Q' && !shown.StillIn(empire))
            return EmpireGoneSinceAsked();
        if ((key == 'P' || key == 'E' || key == 'D') && !RulerIsAway(empire))
            key = 0;
        if (key == 'P')
            ChangePlayer(empire);
        else if (key == 'E')
            ChangeEmpireName(empire);
        else if (key == 'D' && ConfirmDeletion()) {
            if (!shown.StillIn(empire))
                return EmpireGoneSinceAsked();
            DeleteEmpire(empire);
            CloseGalaxy();
            return 1;
        } else if (key == 'Q') {
            Caller() << "Quit & Save" << NormalColor << "\n";
            CloseGalaxy();
            return 1;
        }
    }
}

} // namespace qel
