/*
 * Runs the ruler through colonising planets for money or giving them back for none. Both loops
 * share one round: a menu yields a type index, a prompt yields a quantity, and an Apply helper
 * clamps that quantity before the empire and galaxy records change. The limit shown at the prompt
 * is worked out before the ruler answers, so the Apply helpers measure again from the records as
 * they stand afterwards. Buying also keeps a running allowance across rounds, while releasing goes
 * by the planets still held.
 */
#include "economy/planet_menus.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "economy/amount_prompt.h"
#include "economy/planet_market.h"
#include "empire/planet_types.h"
#include "empire/report_text.h"
#include "screens/help.h"
#include "screens/menu.h"
#include "terminal/output_stream.h"
#include "terminal/text_file.h"

namespace qel {

namespace {

// The menus' order of the planet types: their hot-keys and type indexes.
constexpr std::string_view kMenuKeys = "GROUPFEAST";
// Read in step with kMenuKeys: the digit at a position is the type index for the key there, so G
// gives 6 and F gives 3. Reordering one string means reordering the other.
constexpr std::string_view kMenuTypes = "6457031982";

const MenuColors kBuyColors{7, 1, 1, 9, 15, 11, 7, 7, 7, 7};
const MenuColors kReleaseColors{7, 8, 1, 9, 7, 3, 7, 7, 7, 7};

// The colours are held by reference, so they must outlive the menu description; both tables here
// live as long as the program.
struct PlanetMenu {
    const char* name;
    const char* title;
    const MenuColors& colors;
};

constexpr PlanetMenu kBuyMenu{"BuyPlanets", "Buy Planets", kBuyColors};
constexpr PlanetMenu kReleaseMenu{"SellPlanets", "Release Planets", kReleaseColors};

// The chosen type index, or kMenuQuit.
int ChooseType(const PlanetMenu& kind, const Empire& e, MenuDisplay display)
{
    Menu menu(kind.name, kind.title, kind.colors);
    for (std::size_t i = 0; i < kMenuKeys.size(); ++i) {
        const int type = kMenuTypes[i] - '0';
        // The type index doubles as the item's id, which lets ChooseType return the result of Run
        // directly as a type.
        if (MenuItem* item = menu.AddItem(PlanetName(type), kMenuKeys[i], type))
            (void)item->AddNumberValue(e.Count(type));
    }
    const int id = menu.Run(display);
    // Any id that is not a planet index counts as quitting, so callers need to test for kMenuQuit
    // alone before using the result as an index.
    return IsPlanetIndex(id) ? id : kMenuQuit;
}

MenuDisplay DisplayFor(const Player& player, bool first)
{
    // The condition groups as (first || !short menus), so even a ruler with short menus gets the
    // full menu on the first round.
    return first || !player.Preference(PlayerPreference::ShortMenus) ? MenuDisplay::Full : MenuDisplay::Heading;
}

void WriteEarnings(const Empire& e, const EconomyContext& context, OutputStream& out)
{
    Highlight(out << "Current earnings:  [Ore = ", e.Rate(kOre)) << "] [Tourism = ";
    Highlight(out, e.Rate(kTourism)) << "] [Petroleum = ";
    Highlight(out, context.economy.petroleumPrice) << "].\n";
}

// The first time a ruler picks a type: its screen and its help text.
void Introduce(Player& player, int type)
{
    if (player.SawPlanetInfo(type))
        return;
    player.MarkPlanetInfo(type);
    (void)ShowScreen(std::string("Planet") + kPlanetLetters[static_cast<std::size_t>(type)]);
    (void)ShowHelp("planet", PlanetName(type));
}

void DescribeType(const Empire& e, int type, OutputStream& out)
{
    // With no pollution this type matches none of the branches and nothing is written.
    if (type == kAntipollution && e.pollution > 0) {
        Highlight(out << "There are ", e.pollution) << " exatons of pollution in the atmosphere.\n";
    } else if (type == kFood) {
        Highlight(out << "Each food planet can produce ", e.Rate(kFood)) << " megatons of food each year.\n";
    } else if (type == kSupply) {
        Highlight(out << "Each supply planet can train ", e.Rate(kSupply))
            << " military units per year.  Soldiers count as 1 unit, fighters 1.3, defense stations 1.7, generals "
               "7, carriers 9.5, and cruisers 12.\n";
    }
}

std::int64_t AskHowMany(std::int64_t most, OutputStream& out)
{
    WriteMax(out << "How many planets?  ", most) << "  ";
    return ReadAmount(most);
}

// Colonises `wanted` planets of `type`, held to `most` and to what the pool
// and the money allow now; how many.
std::int64_t ApplyColonize(Empire& e, GalaxyRecord& galaxy, int type, std::int64_t wanted, std::int64_t most,
                           std::int64_t price)
{
    const std::int64_t now = std::min(most, PlanetsAffordable(e, PlanetsAvailable(e, galaxy), price));
    // std::clamp needs an upper bound no lower than its lower one, hence the inner max with 0. If
    // 8 are wanted, `most` is 10 and the money now covers 5, then 5 are bought.
    const std::int64_t bought = std::clamp<std::int64_t>(wanted, 0, std::max<std::int64_t>(now, 0));
    ColonizePlanets(e, galaxy, type, bought, price);
    return bought;
}

// Releases `wanted` planets of `type`, held to those the empire has now.
void ApplyRelease(Empire& e, GalaxyRecord& galaxy, int type, std::int64_t wanted)
{
    ReleasePlanetsToMarket(e, galaxy, type, std::clamp<std::int64_t>(wanted, 0, std::max(e.Count(type), 0)));
}

} // namespace

void BuyPlanets(Empire& e, Player& player, EconomyContext& context, std::int64_t price, OutputStream& out)
{
    GalaxyRecord& galaxy = context.galaxy;
    const std::int32_t available = PlanetsAvailable(e, galaxy);
    if (available <= 0) {
        out << "There are no planets available to be colonized.\n";
        return;
    }
    std::int64_t most = PlanetsAffordable(e, available, price);
    Highlight(out << "There are ", available) << " planets available.\n";
    // The turn's allowance can only tighten the limit: with 40 affordable and 25 allowed, `most`
    // becomes 25 and the ruler is told why.
    const std::int64_t allowed = PlanetsAllowedThisTurn(e, galaxy, most);
    if (allowed < most) {
        most = allowed;
        Highlight(out << "You may buy ", galaxy.planetsPerTurn) << " planets per turn.\n";
    }
    for (bool first = true; most > 0; first = false) {
        WriteEarnings(e, context, out);
        const int type = ChooseType(kBuyMenu, e, DisplayFor(player, first));
        if (type == kMenuQuit)
            return;
        Introduce(player, type);
        DescribeType(e, type, out);
        // The allowance falls by what was really colonised, not by what was typed. From 25, buying
        // 10 leaves 15 for the next round, and an answer of 0 leaves it unchanged.
        most -= ApplyColonize(e, galaxy, type, AskHowMany(most, out), most, price);
    }
}

void ReleasePlanets(Empire& e, Player& player, EconomyContext& context, OutputStream& out)
{
    for (bool first = true; e.TotalPlanets() > 0; first = false) {
        out << "You receive NO money from releasing planets.\n";
        const int type = ChooseType(kReleaseMenu, e, DisplayFor(player, first));
        if (type == kMenuQuit) {
            out << "\n";
            return;
        }
        ApplyRelease(e, context.galaxy, type, AskHowMany(e.Count(type), out));
    }
}

} // namespace qel
