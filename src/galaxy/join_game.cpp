/*
 * Takes a caller from the question whether to join to a settled empire. JoinGame finds or creates
 * the player record, has a free slot picked and cleared, and only then asks for the empire's name
 * and settles it. The helpers that can fail return false or an empty optional when the caller
 * gives up or nothing is free, and the joining then ends at once. The player number and the slot
 * are both picked before the caller is asked for names, so both are looked at again afterwards.
 */
#include "galaxy/join_game.h"

#include <optional>
#include <string>

#include "empire/empire_table.h"
#include "galaxy/empire_naming.h"
#include "galaxy/slot_choice.h"
#include "galaxy/empire_removal.h"
#include "screens/help.h"
#include "storage/galaxy/galaxy_state.h"
#include "storage/galaxy/player.h"
#include "terminal/visit_log.h"
#include "terminal/caller.h"
#include "terminal/output_colors.h"
#include "terminal/door_file.h"
#include "terminal/prompts.h"
#include "terminal/status_bars.h"
#include "terminal/text_file.h"
#include "terminal/user_stream.h"

namespace qel {

namespace {

// The longest answers AskLine takes for the ruler's and the empire's name.
constexpr int kRulerNameLength = 31;
constexpr int kEmpireNameAnswerLength = 63;
// Player numbers are stored in 16 bits.
constexpr int kLastPlayerNumber = 32767;

// An empty answer is passed on as it is; the name dialogues take it as giving up.
String AskLine(const char* question, int maxLength)
{
    Caller() << question << "\n> ";
    return ReadLine(maxLength);
}

// Stands in for the first letter of a word: 'F' followed by "emale" reads "[F]emale".
void WriteHotKey(char letter)
{
    Caller() << BracketColor() << "[" << BoldColor() << letter << BracketColor() << "]"
             << NormalColor;
}

Gender AskGender()
{
    UserStream& out = Caller();
    out << "Are you ";
    WriteHotKey('F');
    out << "emale or ";
    WriteHotKey('M');
    out << "ale?  ";
    // The length is given because the key list begins with a null character, at which a plain
    // literal would end and offer no keys. Any result other than 'M' counts as female.
    const bool male = ChooseKey(std::string_view("\0FM", 3)) == 'M';
    out << InputColor << (male ? "Male" : "Female") << NormalColor << "\n";
    return male ? Gender::Male : Gender::Female;
}

// Names the ruler of a fresh record; false when the caller gave no name.
bool NameRuler(Player& player, std::string_view userName)
{
    // Answering no to the last question starts again from the help screen, and the next round
    // overwrites the names and gender set before. An empty ruler name is the way out.
    for (;;) {
        (void)ShowHelp("reset-new-player");
        const String ruler = AskLine("Enter the name of your ruler:", kRulerNameLength);
        if (ruler.empty()) {
            Caller() << "Ruler not created.\n";
            return false;
        }
        player.SetRulerName(ruler);
        player.SetUserName(userName);
        player.SetGender(AskGender());
        Caller() << "You will be:  " << RulerTitle(player.gender) << " " << player.RulerName()
                 << "\n";
        if (AskYesNo("Is this correct", Enter::MeansYes))
            return true;
    }
}

// A new player record for the caller, saved; its number, or nothing.
std::optional<int> CreatePlayer(std::string_view userName)
{
    const int number = FindFreePlayer();
    // Both limits matter: a negative number means no record is free, and one above 32767 would not
    // fit the stored field.
    if (number < 0 || number > kLastPlayerNumber) {
        Caller() << "Sorry, QEL is unable to add you to the system.\n";
        return std::nullopt;
    }
    DrawStatusBars(TheDoorInfo().callerName, "Creating New Player", ' ');
    Player player(number);
    player.ResetPlayer(number);
    if (!NameRuler(player, userName)) {
        // After the record is reset, each way out without a player first sets its number to -1,
        // here and when no number is left below.
        player.SetNumber(-1);
        return std::nullopt;
    }
    // In a game shared by several nodes another new ruler may have taken
    // the number while this one was named: the record goes to one still free.
    if (const int still = FindFreePlayer(); still != number) {
        // The second search has to pass the same limits as the first. If 12 was free at the start
        // and is taken by now, the search may give 13, and the named ruler moves there without
        // being asked again.
        if (still < 0 || still > kLastPlayerNumber) {
            player.SetNumber(-1);
            Caller() << "Sorry, QEL is unable to add you to the system.\n";
            return std::nullopt;
        }
        player.SetNumber(still);
    }
    (void)ShowScreen("NewPlaye");
    // The record's own number is returned, because the one found first may have been replaced.
    return player.playerNumber;
}

void Welcome(const Player& player)
{
    Caller() << "Welcome, " << RulerTitle(player.gender) << " " << ColorPair(14)
             << player.RulerName() << NormalColor << "!\n\n";
    if (AskYesNo("Do you wish to view the instructions", Enter::MeansYes))
        (void)ShowTextFile("Text/Player.Msg");
}

std::optional<int> ChooseFreeSlot()
{
    const std::vector<int> free = FreeSlots(Empires());
    // ChooseSlot must not get an empty list, so a full game ends here. The plain sentence stands
    // in when the screen cannot be shown.
    if (free.empty()) {
        if (!ShowScreen("GameFull"))
            Caller() << "Sorry - this game is full.\n";
        return std::nullopt;
    }
    return ChooseSlot(free);
}

void ClearSlot(int slot)
{
    // An earlier empire of this slot may have left treaties, covert marks and
    // message copies behind in the others; the removal takes them away and
    // spoils the record, which is then reset again.
    Empire& empire = Empires()[static_cast<std::size_t>(slot)];
    empire.Reset(slot, GalaxyResetSettings());
    RemoveEmpireFromGame(empire);
    empire.Reset(slot, GalaxyResetSettings());
    DrawStatusBars(TheDoorInfo().callerName, "Creating New Empire", ' ');
}

void WriteNameRefusal(const NameCheck& check)
{
    UserStream& out = Caller();
    // A verdict may come without a slot, as a negative number. Slot 0 then only keeps the index in
    // range; the cases for symbols and short names do not use the empire.
    const Empire& other = Empires()[static_cast<std::size_t>(check.slot < 0 ? 0 : check.slot)];
    switch (check.verdict) {
    case NameVerdict::Symbols: out << "Please use a name rather than symbols.\n"; break;
    case NameVerdict::TooShort: out << "Please use a longer name.\n"; break;
    case NameVerdict::SameName:
        out << "That name is already being used by empire " << other.Letter() << "\n";
        break;
    case NameVerdict::SameSpacing:
        out << "Empire " << other.Letter() << " is named '" << NumberColor() << other.Name()
            << NormalColor << "'.  Please choose another name.\n";
        break;
    case NameVerdict::Similar:
        out << "That name is similar to '" << NumberColor() << other.Name() << NormalColor
            << "'.  To avoid confusion, please choose a different name.\n";
        break;
    // ChooseEmpireName deals with both of these before it calls, so there is nothing to write for
    // them.
    case NameVerdict::Empty:
    case NameVerdict::Acceptable: break;
    }
}

// The accepted name of the new empire, or nothing when the ruler gave up.
std::optional<String> ChooseEmpireName()
{
    for (;;) {
        const String name = AskLine("Choose a name for your new empire:", kEmpireNameAnswerLength);
        const NameCheck check = CheckEmpireName(name, Empires());
        // An empty answer ends the dialogue, while any other refusal explains itself and asks
        // again.
        if (check.verdict == NameVerdict::Empty) {
            Caller() << "An empire was not created.\n";
            return std::nullopt;
        }
        if (check.verdict != NameVerdict::Acceptable) {
            WriteNameRefusal(check);
            continue;
        }
        Caller() << "Name your empire " << NumberColor() << name << NormalColor;
        // The question with the coloured name is already on the screen. Yes or Enter accepts the
        // name, and no goes back for another.
        if (AskYesNo("", Enter::MeansYes))
            return name;
    }
}

} // namespace

// Takes the gender as the number kept in the player record; every value but 1 gives the second
// title.
std::string_view RulerTitle(int gender) { return gender == 1 ? "Emperor" : "Emperess"; }

void JoinGame(std::string_view userName)
{
    UserStream& out = Caller();
    if (Today() >= Galaxy().lastJoinDay) {
        out << "No new players can join this game.\n\n";
        return;
    }
    // Enter means no here, so a stray key press does not start the joining.
    if (!AskYesNo("Are you sure you would like to join this game", Enter::MeansNo))
        return;
    int number = FindPlayerByUserName(userName);
    const bool created = number < 0;
    if (created) {
        const std::optional<int> made = CreatePlayer(userName);
        if (!made)
            return;
        number = *made;
    }
    Player player(number);
    // A number that was found or just created should lead to a ruler. If the record is free all
    // the same, the joining stops before a slot is touched.
    if (player.IsFree()) {
        player.SetNumber(-1);
        out << "There is a problem with QEL:  error #<galaxy:joingame>.\n";
        return;
    }
    // Only a ruler created in this call is welcomed; one who already had a record goes straight to
    // the slots.
    if (created)
        Welcome(player);
    const std::optional<int> slot = ChooseFreeSlot();
    if (!slot)
        return;
    ClearSlot(*slot);
    const std::optional<String> name = ChooseEmpireName();
    if (!name)
        return;
    Empire& empire = Empires()[static_cast<std::size_t>(*slot)];
    // Another node's new ruler may have settled the slot while this one
    // chose a name.
    if (empire.InUse()) {
        out << "Another ruler has just taken that slot.  Please join again.\n";
        return;
    }
    // No question lies between the check above and this call, so the node does not wait for its
    // caller while another could settle the slot.
    SettleEmpire(empire, *name, number, Galaxy().localOnlyFlags);
    NoteEmpireJoined(empire.Name());
    out << "You are:  " << RulerTitle(player.gender) << " " << ColorPair(14) << player.RulerName()
        << NormalColor << ", and you now rule " << NumberColor() << empire.Name() << NormalColor
        << ".\n";
}

} // namespace qel
