#include "sysop/pirate_editor.h"

#include <optional>
#include <string>
#include <utility>

#include "galaxy/galaxy.h"
#include "military/pirate_creation.h"
#include "military/pirate_roster.h"
#include "sysop/nobody_plays.h"
#include "sysop/with_galaxy.h"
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

// Enter takes the team's current colour, which may carry a background
// (a colour resource such as 30); only its foreground, the colour the
// preview shows, is kept, because team 1 with a colour above 15 would be
// recreated and every team wiped at the next galaxy entry.
int AskColor(const PirateTeam& pirate)
{
    Caller() << "Change the color number to:  ";
    Keys().SetDefaultNumber(PirateColor(pirate));
    std::int64_t answer = ReadNumber(kMaxColor);
    if (answer > kMaxColor)
        answer &= kMaxColor;
    return answer <= 0 ? kZeroColorBecomes : static_cast<int>(answer);
}

// A team's new name (empty keeps the old one) and colour, as confirmed.
struct PirateEdit {
    int team = 0;
    std::string name;
    int color = kZeroColorBecomes;
};

std::optional<PirateEdit> AskPirateEdit(int team)
{
    const PirateTeam& pirate = Pirate(team);
    Caller() << NormalColor << "Change the name to:  ";
    std::string name = ReadLine(kNameLength);
    const int color = AskColor(pirate);
    Caller() << "The pirate team will be called " << ColorPair(color & 15, kKeepBackground)
             << (name.empty() ? PirateName(pirate) : name) << NormalColor;
    if (!AskYesNo(".  Is this OK", Enter::MeansYes))
        return std::nullopt;
    return PirateEdit{team, std::move(name), color};
}

// A caller who joined while the sysop answered keeps the teams as they were.
void ApplyPirateEdit(const PirateEdit& edit)
{
    if (!NobodyPlays())
        return;
    PirateTeam& pirate = Pirate(edit.team);
    if (!edit.name.empty())
        pirate.SetName(edit.name);
    pirate.color = static_cast<std::uint8_t>(edit.color);
}

} // namespace

void PirateEditor()
{
    Caller() << kYellow << "\nEnemy Name Editor" << NormalColor << "\n";
    (void)WithGalaxy([] {
        (void)CreatePirateTeams();
        for (int team = ChoosePirateTeam(); team > 0; team = ChoosePirateTeam())
            if (const std::optional<PirateEdit> edit = AskPirateEdit(team))
                ApplyPirateEdit(*edit);
    });
}

} // namespace qel
