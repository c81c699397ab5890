/*
 * Converts the galaxy record between its typed fields and the 966 stored bytes, and gives a fresh
 * record its defaults. Encode and Decode walk the same table, kFields, so a field's place and
 * width are stated once for both directions. SetDefaults combines the initial values from the
 * class definition with the current time.
 */
#include "storage/galaxy/galaxy_record.h"

#include "storage/record_bytes.h"

namespace qel {

namespace L = GalaxyLayout;

void GalaxyRecord::SetDefaults()
{
    *this = GalaxyRecord{};
    // The assignment above sets these four times to 0 and clears the name, so they must be filled
    // in after it, and IsNamed is false until a name is set.
    lastDailyMaintenance = Today();
    firstDayOfPlay = Today();
    planetRegenerationTime = Now();
    lastHourlyMaintenance = Today();
}

namespace {

// L::kEmpireChecks is an offset (84), while GalaxyRecord::kEmpireChecks is a count (25). The
// empire checks fill bytes 84 to 683, 600 / 25 = 24 bytes each, and the pirate checks 684 to 899,
// 216 / 9 = 24. planetsPerTurn takes 4 bytes at 910, which is not a multiple of 4, so the struct's
// own memory layout cannot stand in for this table.
constexpr auto kFields = RecordFields<GalaxyRecord>(
    Field<&GalaxyRecord::galaxyName>(L::kGalaxyName, 64),
    Field<&GalaxyRecord::lastDailyMaintenance>(L::kLastDailyMaintenance, 4),
    Field<&GalaxyRecord::firstDayOfPlay>(L::kFirstDayOfPlay, 4),
    Field<&GalaxyRecord::planetRegenerationTime>(L::kPlanetRegenerationTime, 4),
    Field<&GalaxyRecord::lastJoinDay>(L::kLastJoinDay, 4),
    Field<&GalaxyRecord::lastDayOfPlay>(L::kLastDayOfPlay, 4),
    Field<&GalaxyRecord::empireChecks>(L::kEmpireChecks, SecurityCheck::kSize * GalaxyRecord::kEmpireChecks),
    Field<&GalaxyRecord::pirateChecks>(L::kPirateChecks, SecurityCheck::kSize * GalaxyRecord::kPirateChecks),
    Field<&GalaxyRecord::inflation>(L::kInflation, 2),
    Field<&GalaxyRecord::localOnlyFlags>(L::kLocalOnlyFlags, 2),
    Field<&GalaxyRecord::foodOnMarket>(L::kFoodOnMarket, 4),
    Field<&GalaxyRecord::planetRegenerationSeconds>(L::kPlanetRegenerationSeconds, 2),
    Field<&GalaxyRecord::planetsPerTurn>(L::kPlanetsPerTurn, 4),
    Field<&GalaxyRecord::planetsOnMarket>(L::kPlanetsOnMarket, 4),
    Field<&GalaxyRecord::solarMaster>(L::kSolarMaster, 2),
    Field<&GalaxyRecord::planetMaster>(L::kPlanetMaster, 2),
    Field<&GalaxyRecord::weaponsMaster>(L::kWeaponsMaster, 2),
    Field<&GalaxyRecord::maintenanceInterval>(L::kMaintenanceInterval, 2),
    Field<&GalaxyRecord::turnsPerInterval>(L::kTurnsPerInterval, 2),
    Field<&GalaxyRecord::protectionTurns>(L::kProtectionTurns, 2),
    Field<&GalaxyRecord::reserved930>(L::kReserved930, 2),
    Field<&GalaxyRecord::lotteryTicketsSold>(L::kLotteryTicketsSold, 2),
    Field<&GalaxyRecord::lotteryWinner>(L::kLotteryWinner, 2),
    Field<&GalaxyRecord::lotteryPrize>(L::kLotteryPrize, 4),
    Field<&GalaxyRecord::coordinatorFund>(L::kCoordinatorFund, 4),
    Field<&GalaxyRecord::galacticTaxRate>(L::kGalacticTaxRate, 2),
    Field<&GalaxyRecord::nuclearYieldLimit>(L::kNuclearYieldLimit, 2),
    Field<&GalaxyRecord::nuclearDivisor>(L::kNuclearDivisor, 2),
    Field<&GalaxyRecord::petroleumPrice>(L::kPetroleumPrice, 4),
    Field<&GalaxyRecord::lastHourlyMaintenance>(L::kLastHourlyMaintenance, 4),
    Field<&GalaxyRecord::interestRate>(L::kInterestRate, 2),
    Field<&GalaxyRecord::newspaperMood>(L::kNewspaperMood, 2),
    Field<&GalaxyRecord::psionicBombPrice>(L::kPsionicBombPrice, 4));
static_assert(FieldsTileRecord(kFields, L::kRecordSize));

} // namespace

// No length is passed, so `out` must have room for all 966 bytes.
void GalaxyRecord::Encode(std::uint8_t* out) const { EncodeFields(*this, out, kFields); }

void GalaxyRecord::Decode(const std::uint8_t* in) { DecodeFields(*this, in, kFields); }

GalaxyRecord::Bytes GalaxyRecord::Encoded() const
{
    Bytes bytes{};
    Encode(bytes.data());
    return bytes;
}

// The view owns no characters; copy the text if it must outlive a change to the record.
std::string_view GalaxyRecord::Name() const { return FieldText(galaxyName); }

void GalaxyRecord::SetName(std::string_view text) { SetFieldText(galaxyName, text); }

} // namespace qel
