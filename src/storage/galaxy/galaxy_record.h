#pragma once
// The galaxy record, the only record of "Data/Galaxy.II" (966 bytes,
// sealed): the game's settings and shared state, and the check blocks of the
// 25 empire records and the 9 pirate records as last saved.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "storage/security_check.h"
#include "terminal/date_time.h"

namespace qel {

namespace GalaxyLayout {
inline constexpr std::size_t kGalaxyName = 0;
inline constexpr std::size_t kLastDailyMaintenance = 64;
inline constexpr std::size_t kFirstDayOfPlay = 68;
inline constexpr std::size_t kPlanetRegenerationTime = 72;
inline constexpr std::size_t kLastJoinDay = 76;
inline constexpr std::size_t kLastDayOfPlay = 80;
inline constexpr std::size_t kEmpireChecks = 84;
inline constexpr std::size_t kPirateChecks = 684;
inline constexpr std::size_t kInflation = 900;
inline constexpr std::size_t kLocalOnlyFlags = 902;
inline constexpr std::size_t kFoodOnMarket = 904;
inline constexpr std::size_t kPlanetRegenerationSeconds = 908;
inline constexpr std::size_t kPlanetsPerTurn = 910;
inline constexpr std::size_t kPlanetsOnMarket = 914;
inline constexpr std::size_t kSolarMaster = 918;
inline constexpr std::size_t kPlanetMaster = 920;
inline constexpr std::size_t kWeaponsMaster = 922;
inline constexpr std::size_t kMaintenanceInterval = 924;
inline constexpr std::size_t kTurnsPerInterval = 926;
inline constexpr std::size_t kProtectionTurns = 928;
inline constexpr std::size_t kReserved930 = 930;
inline constexpr std::size_t kLotteryTicketsSold = 932;
inline constexpr std::size_t kLotteryWinner = 934;
inline constexpr std::size_t kLotteryPrize = 936;
inline constexpr std::size_t kCoordinatorFund = 940;
inline constexpr std::size_t kGalacticTaxRate = 944;
inline constexpr std::size_t kNuclearYieldLimit = 946;
inline constexpr std::size_t kNuclearDivisor = 948;
inline constexpr std::size_t kPetroleumPrice = 950;
inline constexpr std::size_t kLastHourlyMaintenance = 954;
inline constexpr std::size_t kInterestRate = 958;
inline constexpr std::size_t kNewspaperMood = 960;
inline constexpr std::size_t kPsionicBombPrice = 962;
inline constexpr std::size_t kRecordSize = 966;
} // namespace GalaxyLayout

// The latest midnight a DateTime can hold: "no end" for the last day of
// play and the last join day.
inline constexpr DateTime kLatestDay = 2'147'483'647 - 2'147'483'647 % kSecondsPerDay;

struct GalaxyRecord {
    static constexpr std::size_t kRecordSize = GalaxyLayout::kRecordSize;
    static constexpr int kEmpireChecks = 25;
    static constexpr int kPirateChecks = 9;
    using Bytes = std::array<std::uint8_t, kRecordSize>;

    // Every field at its default (times from the current moment and today).
    void SetDefaults();

    void Encode(std::uint8_t* out) const;
    void Decode(const std::uint8_t* in);
    Bytes Encoded() const;

    // An empty name means that no game is set up; the tamper checks are off.
    std::string_view Name() const;
    bool IsNamed() const { return galaxyName[0] != '\0'; }
    // At most 63 characters.
    void SetName(std::string_view text);
    // No end of play: the last day of play is the latest representable day.
    bool IsTournament() const { return lastDayOfPlay != kLatestDay; }

    friend bool operator==(const GalaxyRecord&, const GalaxyRecord&) = default;

    std::array<char, 64> galaxyName{};
    DateTime lastDailyMaintenance = 0;
    DateTime firstDayOfPlay = 0;
    DateTime planetRegenerationTime = 0;
    DateTime lastJoinDay = kLatestDay;
    DateTime lastDayOfPlay = kLatestDay;
    std::array<SecurityCheck, kEmpireChecks> empireChecks{};  // by slot 0-24
    std::array<SecurityCheck, kPirateChecks> pirateChecks{};  // team k at k - 1
    std::int16_t inflation = 0;
    std::int16_t localOnlyFlags = 0;
    std::int32_t foodOnMarket = 7'000'000;
    std::int16_t planetRegenerationSeconds = 3;
    std::int32_t planetsPerTurn = -1;  // -1: no limit
    std::int32_t planetsOnMarket = 100;
    std::int16_t solarMaster = -1;
    std::int16_t planetMaster = -1;
    std::int16_t weaponsMaster = -1;
    std::int16_t maintenanceInterval = 1;
    std::int16_t turnsPerInterval = 5;
    std::int16_t protectionTurns = 20;
    std::int16_t reserved930 = 0;
    std::int16_t lotteryTicketsSold = 0;
    std::int16_t lotteryWinner = -1;
    std::int32_t lotteryPrize = 0;
    std::int32_t coordinatorFund = 10'000;
    std::int16_t galacticTaxRate = 15;
    std::int16_t nuclearYieldLimit = 300;
    std::int16_t nuclearDivisor = 20;
    std::int32_t petroleumPrice = 0;
    DateTime lastHourlyMaintenance = 0;
    std::int16_t interestRate = 3;
    std::int16_t newspaperMood = 0;
    std::int32_t psionicBombPrice = 10'000'000;
};

} // namespace qel
