/*
 * Holds the one table of pirate teams and turns each team into its stored record and back. Encode
 * and Decode both walk the same field table, so what is written and what is read follow one
 * layout. Pirate reaches into the table that PirateTeams builds on its first call, and a reset
 * works on a team in place.
 */
#include "military/pirate_team.h"

#include <cassert>

#include "storage/record_bytes.h"

namespace qel {

namespace L = PirateLayout;

namespace {

// The nine stocks, in record order from offset 144.
constexpr std::size_t kStockCount = 9;

constexpr auto kFields = RecordFields<PirateTeam>(
    Field<&PirateTeam::name>(L::kName, 32),
    Field<&PirateTeam::teamNumber>(L::kTeamNumber, 2),
    Field<&PirateTeam::lastUpdate>(L::kLastUpdate, 4),
    Field<&PirateTeam::reserved>(L::kReserved, 105),
    Field<&PirateTeam::color>(L::kColor, 1),
    Field<&PirateTeam::credits>(L::kCredits, 4),
    Field<&PirateTeam::food>(L::kFood, 4),
    Field<&PirateTeam::soldiers>(L::kSoldiers, 4),
    Field<&PirateTeam::fighters>(L::kFighters, 4),
    Field<&PirateTeam::defenseStations>(L::kDefenseStations, 4),
    Field<&PirateTeam::heavyCruisers>(L::kHeavyCruisers, 4),
    Field<&PirateTeam::carriers>(L::kCarriers, 4),
    Field<&PirateTeam::generals>(L::kGenerals, 4),
    Field<&PirateTeam::covertAgents>(L::kCovertAgents, 4),
    Field<&PirateTeam::planets>(L::kPlanets, 4 * kPiratePlanetEntries),
    Field<&PirateTeam::grudge>(L::kGrudge, 2 * 25));
static_assert(FieldsTileRecord(kFields, L::kRecordSize));

} // namespace

void PirateTeam::Encode(std::uint8_t* out) const { EncodeFields(*this, out, kFields); }

void PirateTeam::Decode(const std::uint8_t* in) { DecodeFields(*this, in, kFields); }

PirateTeam::Bytes PirateTeam::Encoded() const
{
    Bytes bytes{};
    Encode(bytes.data());
    return bytes;
}

std::string_view PirateTeam::Name() const { return FieldText(name); }

void PirateTeam::SetName(std::string_view text) { SetFieldText(name, text); }

// Neighbouring fields must meet exactly: 244 + 50 = 294, 180 + 64 = 244, 144 + 36 = 180 and 38 +
// 105 = 143. Moving one offset alone stops the build.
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
    // Starting from a default team clears every field that is not copied back below, so a field
    // added later is reset too unless it gets a line here.
    PirateTeam fresh;
    fresh.name = team.name;
    fresh.teamNumber = team.teamNumber;
    fresh.lastUpdate = StartTime();
    team = fresh;
}

void ResetPirateTeam(int team) { ResetPirateTeam(Pirate(team)); }

} // namespace qel
