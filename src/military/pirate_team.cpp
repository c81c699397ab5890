#include "military/pirate_team.h"

#include <cassert>

#include "storage/record_bytes.h"

namespace qel {

namespace L = PirateLayout;

namespace {

// The nine stocks, in record order from offset 144.
constexpr std::size_t kStockCount = 9;

std::array<std::int32_t PirateTeam::*, kStockCount> Stocks()
{
    return {&PirateTeam::credits,         &PirateTeam::food,          &PirateTeam::soldiers,
            &PirateTeam::fighters,        &PirateTeam::defenseStations, &PirateTeam::heavyCruisers,
            &PirateTeam::carriers,        &PirateTeam::generals,      &PirateTeam::covertAgents};
}

} // namespace

void PirateTeam::Encode(std::uint8_t* out) const
{
    PutText(out, L::kName, name);
    PutI16(out, L::kTeamNumber, teamNumber);
    PutI32(out, L::kLastUpdate, lastUpdate);
    PutBytes(out, L::kReserved, reserved);
    PutU8(out, L::kColor, color);
    const auto stocks = Stocks();
    for (std::size_t i = 0; i < kStockCount; ++i)
        PutI32(out, L::kCredits + 4 * i, this->*stocks[i]);
    for (std::size_t t = 0; t < planets.size(); ++t)
        PutI32(out, L::kPlanets + 4 * t, planets[t]);
    for (std::size_t e = 0; e < grudge.size(); ++e)
        PutI16(out, L::kGrudge + 2 * e, grudge[e]);
}

void PirateTeam::Decode(const std::uint8_t* in)
{
    GetText(in, L::kName, name);
    teamNumber = GetI16(in, L::kTeamNumber);
    lastUpdate = GetI32(in, L::kLastUpdate);
    GetBytes(in, L::kReserved, reserved);
    color = GetU8(in, L::kColor);
    const auto stocks = Stocks();
    for (std::size_t i = 0; i < kStockCount; ++i)
        this->*stocks[i] = GetI32(in, L::kCredits + 4 * i);
    for (std::size_t t = 0; t < planets.size(); ++t)
        planets[t] = GetI32(in, L::kPlanets + 4 * t);
    for (std::size_t e = 0; e < grudge.size(); ++e)
        grudge[e] = GetI16(in, L::kGrudge + 2 * e);
}

PirateTeam::Bytes PirateTeam::Encoded() const
{
    Bytes bytes{};
    Encode(bytes.data());
    return bytes;
}

std::string_view PirateTeam::Name() const { return FieldText(name); }

void PirateTeam::SetName(std::string_view text) { SetFieldText(name, text); }

static_assert(L::kGrudge + 2 * 25 == L::kRecordSize);
static_assert(L::kPlanets + 4 * kPiratePlanetEntries == L::kGrudge);
static_assert(L::kCredits + 4 * kStockCount == L::kPlanets);
static_assert(L::kReserved + 105 == L::kColor);

PirateTable& PirateTeams()
{
    static PirateTable table = [] {
        PirateTable fresh;
        for (PirateTeam& team : fresh)
            ResetPirateTeam(team);
        return fresh;
    }();
    return table;
}

PirateTeam& Pirate(int team)
{
    assert(team >= 1 && team <= kPirateTeams);
    return PirateTeams()[static_cast<std::size_t>(team - 1)];
}

void ResetPirateTeam(PirateTeam& team)
{
    PirateTeam fresh;
    fresh.name = team.name;
    fresh.teamNumber = team.teamNumber;
    fresh.lastUpdate = StartTime();
    team = fresh;
}

void ResetPirateTeam(int team) { ResetPirateTeam(Pirate(team)); }

} // namespace qel
