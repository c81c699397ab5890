/*
 * Lists, renames and deletes player records from a loop of single-key choices. Editing and
 * deleting both start from a user name picked on the local screen, which is then looked up to get
 * the record number the later steps work with. Either change checks again that nobody else plays
 * just before it is made. An edit asks its questions first and opens the record afresh to apply
 * the answer, so no player object is held while the sysop types.
 */
#include "sysop/player_editor.h"

#include <string>

#include "empire/empire_table.h"
#include "galaxy/galaxy.h"
#include "storage/galaxy/player.h"
#include "sysop/nobody_plays.h"
#include "sysop/with_galaxy.h"
#include "terminal/caller.h"
#include "terminal/local_pick_window.h"
#include "terminal/local_screen.h"
#include "terminal/output_colors.h"
#include "terminal/prompts.h"
#include "terminal/user_stream.h"

namespace qel {

namespace {

constexpr int kAnswerLength = 80;
constexpr ColorPair kYellow{14, kKeepBackground};
// An attribute is the background times 16 plus the foreground: 1 * 16 + 7 = 23 here, and 7 * 16 +
// 15 = 127 for the highlight.
constexpr ColorPair kPickNormal{7, 1};     // attribute 23
constexpr ColorPair kPickHighlight{15, 7};  // attribute 127
constexpr ColorPair kTitleColor{14, 1};

void HotWord(char letter, const char* rest)
{
    Caller() << BracketColor() << "[" << BoldColor() << letter << BracketColor() << "]"
             << NormalColor << rest;
}

void ClearInNormalColor()
{
    Local().SetColor(NormalColor.foreground, NormalColor.background);
    Local().ApplyColor();
    ClearLocalWindow();
}

StringList PlayerNames()
{
    StringList names;
    ForEachPlayerName(names);
    return names;
}

// Uses the pick list only as a scrolling display: whatever is picked in it is ignored.
void ListPlayers()
{
    const StringList names = PlayerNames();
    ClearLocalWindow();
    (void)ShowLocalPickList(names, kPickNormal, kPickHighlight, {}, LocalTextWindowArea());
    ClearInNormalColor();
}

// The user name picked under `title`, or empty when none was.
std::string PickPlayer(const char* title)
{
    const LocalWindowArea whole = LocalTextWindowArea();
    ClearLocalWindow();
    SetLocalCursor(whole.firstRow, 1);
    WriteLocalText(title, kTitleColor);
    // The title's colour is set before the rest of the row is cleared, so the bar runs on past the
    // text.
    Local().SetColor(kTitleColor.foreground, kTitleColor.background);
    Local().ApplyColor();
    ClearLocalToEndOfLine();
    const StringList names = PlayerNames();
    // The list gets the window less its first row, which holds the title: rows 1 to 25 would
    // become 2 to 25. The whole window is set again before the final clearing, or the title would
    // stay on the screen.
    LocalWindowArea below = whole;
    below.firstRow = whole.firstRow + 1;
    SetLocalWindow(below.firstRow, below.lastRow);
    const int chosen = ShowLocalPickList(names, kPickNormal, kPickHighlight, {}, below);
    SetLocalWindow(whole.firstRow, whole.lastRow);
    ClearInNormalColor();
    // A result below 1 means nothing was picked; the pointer then stays null and the caller gets
    // an empty name.
    const String* name = chosen < 1 ? nullptr : names.Item(static_cast<std::size_t>(chosen));
    return name ? std::string(*name) : std::string();
}

// The first slot in use run by the player, or -1.
int EmpireOfPlayer(int number)
{
    for (int slot = 0; slot < kEmpireSlots; ++slot) {
        const Empire& empire = Empires()[static_cast<std::size_t>(slot)];
        // A slot without a name is not in use, so a player number left in it does not count.
        if (!empire.Name().empty() && empire.playerNumber == number)
            return slot;
    }
    return -1;
}

// Refuses while the player still runs an empire, because the empire refers to its player by
// number. Otherwise the record is deleted by giving it an empty ruler name.
void DeletePlayer(int number)
{
    if (!NobodyPlays())
        return;
    int slot = -1;
    (void)WithGalaxy([&slot, number] { slot = EmpireOfPlayer(number); });
    if (slot >= 0) {
        // Slots are shown as letters counted from A: slot 0 is A and slot 3 is D.
        Caller() << "This player is currently controlling empire "
                 << static_cast<char>('A' + slot)
                 << ".  Please delete the empire first if you wish to delete this player.\n";
        return;
    }
    Player player(number);
    player.SetRulerName("");
}

// "To?  " and the answer; empty (after "(not changed)") when none was given.
std::string AskNewText()
{
    Caller() << "To?  ";
    std::string text = ReadLine(kAnswerLength);
    if (text.empty())
        Caller() << "(not changed)\n";
    return text;
}

// A new username or player name for the player the sysop was shown.
struct PlayerEdit {
    int number = -1;
    std::string userSeen;
    bool userName = false;  // the username, else the player name
    std::string text;
};

std::string UserNameOf(int number)
{
    Player player(number);
    player.SetNumber(-1);  // only read
    return std::string(player.UserName());
}

// The record is read and written back here, not kept over the questions:
// what another node wrote to it meanwhile stays.
bool ApplyPlayerEdit(const PlayerEdit& edit)
{
    if (!NobodyPlays())
        return false;
    // The number alone does not prove that this is still the player the sysop was shown, so the
    // user name must match too.
    if (UserNameOf(edit.number) != edit.userSeen) {
        Caller() << "Player not found!\n";
        return false;
    }
    // Players are looked up by user name, so two records must not share one; -1 means the name is
    // free.
    if (edit.userName && FindPlayerByUserName(edit.text) != -1) {
        Caller() << "There is already another player with that username.\n";
        return false;
    }
    Player player(edit.number);
    if (edit.userName)
        player.SetUserName(edit.text);
    else
        player.SetRulerName(edit.text);
    return true;
}

// Asks for the new text after `question`; applied when one was given.
void AskAndApply(const char* question, PlayerEdit edit, std::string& user)
{
    if (!AskYesNo(question, Enter::MeansNo))
        return;
    edit.userSeen = user;
    edit.text = AskNewText();
    // The name is read again after a change because the next question compares against it. With
    // the old name, a new player name given right after a new username would be refused as "Player
    // not found!".
    if (!edit.text.empty() && ApplyPlayerEdit(edit))
        user = UserNameOf(edit.number);
}

void EditPlayer(int number)
{
    std::string user;
    {
        // The block ends this object's life before the questions start; only the user name is
        // carried on.
        Player player(number);
        Caller() << NormalColor << "Player #" << number << "\n"
                 << "User:  " << player.UserName() << "\n"
                 << "Name:  " << player.RulerName() << "\n";
        user = player.UserName();
        player.SetNumber(-1);  // only read
    }
    AskAndApply("Change the username", PlayerEdit{number, {}, true, {}}, user);
    AskAndApply("Change the player name", PlayerEdit{number, {}, false, {}}, user);
}

void PickAndChange(bool deleting)
{
    const std::string name = PickPlayer(deleting ? " Delete Player" : " Edit Player");
    if (name.empty()) {
        Caller() << "Player not found!\n";
        return;
    }
    const int number = FindPlayerByUserName(name);
    if (number < 0) {
        Caller() << "Player not found!\n";
        return;
    }
    if (deleting)
        DeletePlayer(number);
    else
        EditPlayer(number);
}

} // namespace

void PlayerEditor()
{
    Caller() << kYellow << "Player Editor\n\n";
    for (;;) {
        HotWord('L', "ist players, ");
        HotWord('E', "dit a player, ");
        HotWord('D', "elete a player, or ");
        HotWord('Q', "uit? ");
        const int key = ChooseKey("QLED");
        Caller() << InputColor << static_cast<char>(key) << NormalColor << "\n";
        if (key == 'Q')
            return;
        // Q has returned by now, so a key other than L is E or D, and the flag tells these two
        // apart.
        if (key == 'L')
            ListPlayers();
        else
            PickAndChange(key == 'D');
    }
}

} // namespace qel
