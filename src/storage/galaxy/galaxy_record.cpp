#include "storage/galaxy/galaxy_record.h"

#include "storage/record_bytes.h"

namespace qel {

namespace L = GalaxyLayout;

void GalaxyRecord::SetDefaults()
{
    *this = GalaxyRecord{};
    lastDailyMaintenance = Today();
    firstDayOfPlay = Today();
    planetRegenerationTime = Now();
    lastHourlyMaintenance = Today();
}

namespace {

// The 16- and 32-bit fields after the pirate checks, in record order.
struct Field16 {
    std::size_t offset;
    std::int16_t GalaxyRecord::*member;
};
struct Field32 {
    std::size_t offset;
    std::int32_t GalaxyRecord::*member;
};

constexpr std::array<Field16, 17> kFields16{{
    {L::kInflation, &GalaxyRecord::inflation},
    {L::kLocalOnlyFlags, &GalaxyRecord::localOnlyFlags},
    {L::kPlanetRegenerationSeconds, &GalaxyRecord::planetRegenerationSeconds},
    {L::kSolarMaster, &GalaxyRecord::solarMaster},
    {L::kPlanetMaster, &GalaxyRecord::planetMaster},
    {L::kWeaponsMaster, &GalaxyRecord::weaponsMaster},
    {L::kMaintenanceInterval, &GalaxyRecord::maintenanceInterval},
    {L::kTurnsPerInterval, &GalaxyRecord::turnsPerInterval},
    {L::kProtectionTurns, &GalaxyRecord::protectionTurns},
    {L::kReserved930, &GalaxyRecord::reserved930},
    {L::kLotteryTicketsSold, &GalaxyRecord::lotteryTicketsSold},
    {L::kLotteryWinner, &GalaxyRecord::lotteryWinner},
    {L::kGalacticTaxRate, &GalaxyRecord::galacticTaxRate},
    {L::kNuclearYieldLimit, &GalaxyRecord::nuclearYieldLimit},
    {L::kNuclearDivisor, &GalaxyRecord::nuclearDivisor},
    {L::kInterestRate, &GalaxyRecord::interestRate},
    {L::kNewspaperMood, &GalaxyRecord::newspaperMood},
}};

constexpr std::array<Field32, 13> kFields32{{
    {L::kLastDailyMaintenance, &GalaxyRecord::lastDailyMaintenance},
    {L::kFirstDayOfPlay, &GalaxyRecord::firstDayOfPlay},
    {L::kPlanetRegenerationTime, &GalaxyRecord::planetRegenerationTime},
    {L::kLastJoinDay, &GalaxyRecord::lastJoinDay},
    {L::kLastDayOfPlay, &GalaxyRecord::lastDayOfPlay},
    {L::kFoodOnMarket, &GalaxyRecord::foodOnMarket},
    {L::kPlanetsPerTurn, &GalaxyRecord::planetsPerTurn},
    {L::kPlanetsOnMarket, &GalaxyRecord::planetsOnMarket},
    {L::kLotteryPrize, &GalaxyRecord::lotteryPrize},
    {L::kCoordinatorFund, &GalaxyRecord::coordinatorFund},
    {L::kPetroleumPrice, &GalaxyRecord::petroleumPrice},
    {L::kLastHourlyMaintenance, &GalaxyRecord::lastHourlyMaintenance},
    {L::kPsionicBombPrice, &GalaxyRecord::psionicBombPrice},
}};

// Every byte of the record belongs to exactly one field.
static_assert(64 + 4 * kFields32.size() + 2 * kFields16.size() + SecurityCheck::kSize * (25 + 9) ==
              L::kRecordSize);

} // namespace

void GalaxyRecord::Encode(std::uint8_t* out) const
{
    PutText(out, L::kGalaxyName, galaxyName);
    for (const Field32& field : kFields32)
        PutI32(out, field.offset, this->*field.member);
    for (const Field16& field : kFields16)
        PutI16(out, field.offset, this->*field.member);
    for (std::size_t i = 0; i < empireChecks.size(); ++i)
        empireChecks[i].Encode(out + L::kEmpireChecks + SecurityCheck::kSize * i);
    for (std::size_t i = 0; i < pirateChecks.size(); ++i)
        pirateChecks[i].Encode(out + L::kPirateChecks + SecurityCheck::kSize * i);
}

void GalaxyRecord::Decode(const std::uint8_t* in)
{
    GetText(in, L::kGalaxyName, galaxyName);
    for (const Field32& field : kFields32)
        this->*field.member = GetI32(in, field.offset);
    for (const Field16& field : kFields16)
        this->*field.member = GetI16(in, field.offset);
    for (std::size_t i = 0; i < empireChecks.size(); ++i)
        empireChecks[i] = SecurityCheck::Decode(in + L::kEmpireChecks + SecurityCheck::kSize * i);
    for (std::size_t i = 0; i < pirateChecks.size(); ++i)
        pirateChecks[i] = SecurityCheck::Decode(in + L::kPirateChecks + SecurityCheck::kSize * i);
}

GalaxyRecord::Bytes GalaxyRecord::Encoded() const
{
    Bytes bytes{};
    Encode(bytes.data());
    return bytes;
}

static_assert(L::kEmpireChecks + SecurityCheck::kSize * 25 == L::kPirateChecks);
static_assert(L::kPirateChecks + SecurityCheck::kSize * 9 == L::kInflation);
static_assert(L::kPsionicBombPrice + 4 == L::kRecordSize);

std::string_view GalaxyRecord::Name() const { return FieldText(galaxyName); }

void GalaxyRecord::SetName(std::string_view text) { SetFieldText(galaxyName, text); }

} // namespace qel
