#include "sysop/pirate_editor.h"

#include <string>

#include "military/pirate_team.h"
#include "screens/menu.h"
#include "storage/galaxy/galaxy.h"
#include "terminal/caller.h"
#include "terminal/key_input.h"
#include "terminal/prompts.h"
#include "terminal/user_stream.h"

namespace qel {

namespace {

constexpr int kNameLength = 32;
constexpr int kMaxColor = 15;
constexpr int kZeroColorBecomes = 8;
constexpr ColorPair kYellow{14, kKeepBackground};
constexpr MenuColors kPirateMenuColors = {15, 6, 6, 15, 14, 7, 7, 7, 7, 7};

// FIXME: the pirates' own chooser, their creation and their name and colour
// resources are not built yet. Until they are, the editor offers the teams
// that already have a number and a name, shown by their stored names and
// colours.
int ChooseStoredPirateTeam()
{
    Menu menu("Pirates", "Pirate Teams", kPirateMenuColors);
    int teams = 0;
    for (int team = 1; team <= kPirateTeams; ++team) {
        const PirateTeam& pirate = Pirate(team);
        if (!pirate.IsActive())
            continue;
        ++teams;
        MenuItem* item = menu.AddItem(pirate.Name(), static_cast<char>('0' + team), team);
        if (item == nullptr)
            continue;
        item->Colors() = {6, 15, pirate.color, 7, 7, 7, 7, 7};
        menu.ApplyItemColorResource(*item);
    }
    if (teams == 0) {
        Caller() << "No pirate teams have been created.\n";
        return -1;
    }
    return menu.Run(MenuDisplay::Full, kNoMenuDefault);
}

int AskColor(const PirateTeam& pirate)
{
    Caller() << "Change the color number to:  ";
    Keys().SetDefaultNumber(pirate.color);
    const std::int64_t answer = ReadNumber(kMaxColor);
    return answer <= 0 ? kZeroColorBecomes : static_cast<int>(answer);
}

void EditPirate(PirateTeam& pirate)
{
    Caller() << NormalColor << "Change the name to:  ";
    const std::string name = ReadLine(kNameLength);
    const int color = AskColor(pirate);
    Caller() << "The pirate team will be called " << ColorPair(color & 15, kKeepBackground)
             << (name.empty() ? std::string(pirate.Name()) : name) << NormalColor;
    if (!AskYesNo(".  Is this OK", Enter::MeansYes))
        return;
    if (!name.empty())
        pirate.SetName(name);
    pirate.color = static_cast<std::uint8_t>(color);
}

} // namespace

void PirateEditor()
{
    Caller() << kYellow << "\nEnemy Name Editor" << NormalColor << "\n";
    const bool opened = OpenGalaxy() > 0;
    for (int team = ChooseStoredPirateTeam(); team > 0; team = ChooseStoredPirateTeam())
        EditPirate(Pirate(team));
    if (opened)
        CloseGalaxy();
}

} // namespace qel
