#include "sysop/empire_viewer.h"

#include <optional>
#include <string>

#include "empire/empire_table.h"
#include "empire/status_display.h"
#include "empire/target_seen.h"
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
    // A negative number means no ruler; both names then stay empty.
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

void SayNoPlayerRecord()
{
    Caller() << "Player record not found.  If you wish to change the handle of a user, use "
                "the Player Editor; if you wish to transfer control, the second player must "
                "create a player record by Joining the Game but not entering an Empire name; "
                "then the player will have a record and you can return here to change the "
                "empire's controlling player.\n";
}

// In a game shared by several nodes, an empire whose ruler plays now is
// only looked at: a new ruler, name or deletion would pull it from under
// the ruler's feet.
bool RulerIsAway(const Empire& empire)
{
    // The ruler is matched by empire name, and this node's own entry is passed over so that the
    // sysop's own presence does not block an edit.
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
// or its ruler leave the game, while the sysop decides; a change is then
// refused rather than made to whatever the slot holds now. An empire that
// had already left when shown may still be changed or deleted.
struct ShownEmpire {
    TargetSeen seen;
    bool hadLeft = false;

    explicit ShownEmpire(const Empire& empire) : seen(SeenIn(empire)), hadLeft(HasLeftTheGame(empire)) {}
    bool StillIn(const Empire& empire) const
    {
        return HoldsSeen(empire, seen) && (hadLeft || !HasLeftTheGame(empire));
    }
};

// A change the sysop chose for the empire shown, applied once every
// question about it is answered.
enum class EmpireChange { Player, Name, Deletion };

struct EmpireEdit {
    ShownEmpire shown;
    EmpireChange change = EmpireChange::Deletion;
    int player = -1;          // the new ruler's player number, -1 for none
    std::string userName;     // the new ruler's username as it was found
    std::string name;         // the new name
};

std::optional<EmpireEdit> AskNewPlayer(const ShownEmpire& shown)
{
    Caller() << "Change Player" << NormalColor << "\nNew username:  ";
    const std::string text = ToUpper(ReadLine(kNameLength));
    const int number = FindPlayerByUserName(text);
    if (number == -1 && !text.empty()) {
        SayNoPlayerRecord();
        return std::nullopt;
    }
    Caller() << "Change player to #" << number << " (" << EmpireColor() << text << NormalColor << ")";
    if (!AskYesNo("", Enter::MeansNo))
        return std::nullopt;
    return EmpireEdit{shown, EmpireChange::Player, number, text, {}};
}

std::optional<EmpireEdit> AskNewName(const ShownEmpire& shown)
{
    Caller() << "Change Empire Name" << NormalColor << "\nNew empire name:  ";
    const std::string text = ReadLine(kNameLength);
    // An empire without a name counts as an empty slot, so an empty answer
    // keeps the old name rather than orphaning the empire.
    if (text.empty())
        return std::nullopt;
    Caller() << "Change empire name to " << EmpireColor() << text << NormalColor;
    if (!AskYesNo("", Enter::MeansNo))
        return std::nullopt;
    return EmpireEdit{shown, EmpireChange::Name, -1, {}, text};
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

// The sysop's answers for the change chosen with `key`; none when the
// sysop declined it.
std::optional<EmpireEdit> AskEdit(int key, const ShownEmpire& shown)
{
    if (key == 'P')
        return AskNewPlayer(shown);
    if (key == 'E')
        return AskNewName(shown);
    if (ConfirmDeletion())
        return EmpireEdit{shown, EmpireChange::Deletion, -1, {}, {}};
    return std::nullopt;
}

void WriteRenameNews(const Empire& empire, std::string_view newName)
{
    NewsStream& news = TheNews();
    news << "Empire " << EmpireColor();
    news.PutUntranslated(empire.Name());
    news << NormalColor << " changed name to " << kYellow << newName << NormalColor << ".\n";
}

void DeleteEmpire(Empire& empire)
{
    Caller() << kYellow << "Deleting player...\n";
    // The news item and the removal both take the empire as it still is; Reset comes last because
    // it empties the slot.
    NewsStream& news = TheNews();
    news << "Empire " << EmpireColor();
    news.PutUntranslated(empire.Name());
    news << NormalColor << " was deleted by the sysop.\n";
    RemoveEmpireFromGame(empire);
    empire.Reset(-1);
}

// False, after the line that says why, when the new ruler's player record
// is no longer the one found for the username.
bool NewRulerStillThere(const EmpireEdit& edit)
{
    if (edit.player < 0 || FindPlayerByUserName(edit.userName) == edit.player)
        return true;
    SayNoPlayerRecord();
    return false;
}

void SetRuler(Empire& empire, int number)
{
    int owner = -1;
    if (number >= 0) {
        Player player(number);
        owner = player.Number();
    }
    empire.SetPlayer(owner);
}

enum class Applied { Done, Refused, EmpireGone };

// Applies the edit to the empire if the slot still holds the empire shown,
// its ruler is not playing on another node, and a new ruler still has the
// player record found.
Applied ApplyEmpireEdit(Empire& empire, const EmpireEdit& edit)
{
    if (!edit.shown.StillIn(empire))
        return Applied::EmpireGone;
    if (!RulerIsAway(empire))
        return Applied::Refused;
    switch (edit.change) {
    case EmpireChange::Player:
        if (!NewRulerStillThere(edit))
            return Applied::Refused;
        SetRuler(empire, edit.player);
        break;
    case EmpireChange::Name:
        WriteRenameNews(empire, edit.name);
        empire.SetName(edit.name);
        break;
    case EmpireChange::Deletion: DeleteEmpire(empire); break;
    }
    return Applied::Done;
}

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

// The change chosen with `key` asked and applied: 1 when the sysop is done
// with the empire (it was deleted), 0 when it is gone, -1 to show it again.
int AskAndApply(Empire& empire, const ShownEmpire& shown, int key)
{
    const bool deleting = key == 'D';
    const std::optional<EmpireEdit> edit = AskEdit(key, shown);
    const Applied applied = edit ? ApplyEmpireEdit(empire, *edit) : Applied::Refused;
    if (applied == Applied::EmpireGone)
        return deleting ? EmpireGoneSinceAsked() : EmpireGone();
    if (!deleting)
        Pause();
    if (!deleting || applied != Applied::Done)
        return -1;
    CloseGalaxy();
    return 1;
}

} // namespace

void EmpireViewer()
{
    Terminal().pageLength = 0;
    // The picker builds its list anew on each round, so a deletion or a new name shows when it
    // comes back.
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
        const int key = AskChange();
        if (key == 'Q') {
            Caller() << "Quit & Save" << NormalColor << "\n";
            CloseGalaxy();
            return 1;
        }
        if (!shown.StillIn(empire))
            return EmpireGoneSinceAsked();
        if ((key != 'P' && key != 'E' && key != 'D') || !RulerIsAway(empire))
            continue;
        const int done = AskAndApply(empire, shown, key);
        if (done >= 0)
            return done;
    }
}

} // namespace qel
