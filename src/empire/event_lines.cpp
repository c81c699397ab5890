#include "empire/event_lines.h"

#include "empire/wide_math.h"
#include "terminal/output_stream.h"
#include "terminal/prompts.h"
#include "terminal/random.h"
#include "terminal/text_file.h"

namespace qel {

namespace {

constexpr char kMarker = static_cast<char>(254);

OutputStream& Marker(OutputStream& out, int color)
{
    return out << ColorPair(color) << kMarker << ' ' << NormalColor;
}

} // namespace

OutputStream& BadMarker(OutputStream& out) { return Marker(out, 1); }
OutputStream& GoodMarker(OutputStream& out) { return Marker(out, 2); }

int ActiveTeamCount()
{
    int active = 0;
    for (const PirateTeam& team : PirateTeams()) {
        if (team.IsActive())
            ++active;
    }
    return active;
}

std::int64_t TeamPlanets(const PirateTeam& team)
{
    Wide total = 0;
    for (std::int32_t count : team.planets)
        total += count;
    return total;
}

std::int64_t TeamNetWorth(const PirateTeam& t)
{
    return TeamPlanets(t) * 10 + t.credits / 100'000 + Wide{t.covertAgents} * 7 + t.soldiers + Wide{t.fighters}
        + t.food / 10'000 + Wide{t.heavyCruisers} * 3 + Wide{t.defenseStations} * 2 + Wide{t.carriers} * 2
        + Wide{t.generals} * 5;
}

OutputStream& TeamName(OutputStream& out, const PirateTeam& team)
{
    out << ColorPair(team.color & 15, (team.color >> 4) & 7);
    out.PutUntranslated(team.Name());
    return out << NormalColor;
}

void GrudgeDrops(PirateTeam& team, const Empire& empire)
{
    if (empire.empireNumber < 0 || empire.empireNumber >= static_cast<int>(team.grudge.size()))
        return;
    std::int16_t& grudge = team.grudge[static_cast<std::size_t>(empire.empireNumber)];
    if (grudge > 0)
        --grudge;
}

void Gain(std::int32_t& stock, std::int64_t amount) { stock = Clamp32(Add(stock, amount)); }

void OfferScreen(std::string_view name)
{
    if (ShowScreen(name))
        Pause();
}

bool OneIn(int n) { return Rnd(n) == 0; }

} // namespace qel
