#pragma once
// A pirate team: one of the nine factions no player runs. Team k lives in
// place k - 1 of one table that exists for the whole run; the galaxy loads
// it and saves it back.
//
// The stored form is 294 bytes, little-endian, packed; Encode and Decode
// work field by field at the offsets of PirateLayout. The reserved area is
// kept as it was read.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "terminal/date_time.h"

namespace qel {

inline constexpr int kPirateTeams = 9;
inline constexpr int kPiratePlanetEntries = 16;  // ten planet types, six reserved

namespace PirateLayout {
inline constexpr std::size_t kName = 0;
inline constexpr std::size_t kTeamNumber = 32;
inline constexpr std::size_t kLastUpdate = 34;
inline constexpr std::size_t kReserved = 38;
inline constexpr std::size_t kColor = 143;
inline constexpr std::size_t kCredits = 144;
inline constexpr std::size_t kFood = 148;
inline constexpr std::size_t kSoldiers = 152;
inline constexpr std::size_t kFighters = 156;
inline constexpr std::size_t kDefenseStations = 160;
inline constexpr std::size_t kHeavyCruisers = 164;
inline constexpr std::size_t kCarriers = 168;
inline constexpr std::size_t kGenerals = 172;
inline constexpr std::size_t kCovertAgents = 176;
inline constexpr std::size_t kPlanets = 180;
inline constexpr std::size_t kGrudge = 244;
inline constexpr std::size_t kRecordSize = 294;
} // namespace PirateLayout

struct PirateTeam {
    static constexpr std::size_t kRecordSize = PirateLayout::kRecordSize;
    using Bytes = std::array<std::uint8_t, kRecordSize>;

    void Encode(std::uint8_t* out) const;  // writes kRecordSize bytes
    void Decode(const std::uint8_t* in);   // reads kRecordSize bytes
    Bytes Encoded() const;

    std::string_view Name() const;
    // At most 31 characters; the rest of the 32 bytes zero.
    void SetName(std::string_view text);
    // A team with a number and a name.
    bool IsActive() const { return teamNumber > 0 && name[0] != '\0'; }

    friend bool operator==(const PirateTeam&, const PirateTeam&) = default;

    std::array<char, 32> name{};
    std::int16_t teamNumber = 0;  // 1-9; 0 = not created
    DateTime lastUpdate = 0;
    std::array<std::uint8_t, 105> reserved{};
    std::uint8_t color = 7;  // low four bits foreground, high four background
    std::int32_t credits = 0;
    std::int32_t food = 0;
    std::int32_t soldiers = 0;
    std::int32_t fighters = 0;
    std::int32_t defenseStations = 0;
    std::int32_t heavyCruisers = 0;
    std::int32_t carriers = 0;
    std::int32_t generals = 0;
    std::int32_t covertAgents = 0;
    std::array<std::int32_t, kPiratePlanetEntries> planets{};
    std::array<std::int16_t, 25> grudge{};  // by empire slot
};

using PirateTable = std::array<PirateTeam, kPirateTeams>;

// The process-wide table: team k at index k - 1. Made on first use with
// every team unnamed, numbered 0 and reset.
PirateTable& PirateTeams();
// Team 1-9 of the table.
PirateTeam& Pirate(int team);

// Clears everything but the name and the number: stocks, planets and
// grudges 0, colour 7, last growth at the program's start time, reserved
// bytes 0.
void ResetPirateTeam(PirateTeam& team);
void ResetPirateTeam(int team);

} // namespace qel
