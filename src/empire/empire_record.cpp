// The stored form of the empire record: every field at its fixed offset,
// little-endian, one field at a time.

#include "empire/empire.h"
#include "storage/record_bytes.h"

namespace qel {

namespace L = EmpireLayout;

static_assert(L::kNewsSeenTime + 4 == L::kRecordSize, "the last field must end the record");
static_assert(L::kPlanets + 12 * kPlanetTypes == L::kReserved164);
static_assert(L::kTreaties + 4 * (kEmpireSlots + 1) == L::kSoldiers);
static_assert(L::kPlanetsToLose + 4 * kPlanetTypes == L::kYearTroubleData);
static_assert(L::kYearTroubleData + 4 * 14 == L::kWeaponFlags);
static_assert(L::kCovertTargets + 4 * 7 == L::kReserved589);
static_assert(L::kMessageCopies + kEmpireSlots == L::kNewsSeenTime);

namespace {

void PutEntry(std::uint8_t* out, std::size_t offset, const PlanetEntry& entry)
{
    PutInteger(out, offset, entry.count);
    PutInteger(out, offset + 4, entry.targetRate);
    PutInteger(out, offset + 8, entry.currentRate);
}

void GetEntry(const std::uint8_t* in, std::size_t offset, PlanetEntry& entry)
{
    GetInteger(in, offset, entry.count);
    GetInteger(in, offset + 4, entry.targetRate);
    GetInteger(in, offset + 8, entry.currentRate);
}

// A money value: the amount, then four reserved bytes.
void PutMoney(std::uint8_t* out, std::size_t offset, Money money,
              const std::array<std::uint8_t, 4>& reserved)
{
    PutInteger(out, offset, money.Value());
    PutIntegers(out, offset + 4, reserved);
}

void GetMoney(const std::uint8_t* in, std::size_t offset, Money& money,
              std::array<std::uint8_t, 4>& reserved)
{
    std::int32_t amount = 0;
    GetInteger(in, offset, amount);
    money = Money::FromStored(amount);
    GetIntegers(in, offset + 4, reserved);
}

} // namespace

void Empire::Encode(std::uint8_t* out) const
{
    PutInteger(out, L::kEmpireNumber, empireNumber);
    PutIntegers(out, L::kName, name);
    PutInteger(out, L::kPlayerNumber, playerNumber);
    PutInteger(out, L::kCreatedTime, createdTime);
    PutInteger(out, L::kLastPlayedTime, lastPlayedTime);
    for (std::size_t t = 0; t < planets.size(); ++t) {
        PutEntry(out, L::kPlanets + 12 * t, planets[t]);
    }
    PutIntegers(out, L::kReserved164, reserved164);
    PutEntry(out, L::kSpareEntry, spareEntry);
    PutIntegers(out, L::kTreaties, treaties);
    PutInteger(out, L::kSoldiers, soldiers);
    PutInteger(out, L::kFighters, fighters);
    PutInteger(out, L::kDefenseStations, defenseStations);
    PutInteger(out, L::kHeavyCruisers, heavyCruisers);
    PutInteger(out, L::kCarriers, carriers);
    PutInteger(out, L::kGenerals, generals);
    PutInteger(out, L::kTradeGoodsAway, tradeGoodsAway);
    PutInteger(out, L::kEffectiveness, effectiveness);
    PutInteger(out, L::kCommandShip, commandShip);
    PutInteger(out, L::kLotteryTickets, lotteryTickets);
    PutInteger(out, L::kScore, score);
    PutInteger(out, L::kMasterPoints, masterPoints);
    PutMoney(out, L::kMoney, money, moneyReserved);
    PutInteger(out, L::kPopulation, population);
    PutInteger(out, L::kPollution, pollution);
    PutInteger(out, L::kFood, food);
    PutInteger(out, L::kInsurgency, insurgency);
    PutInteger(out, L::kPlanetsBoughtThisTurn, planetsBoughtThisTurn);
    PutInteger(out, L::kYear, year);
    PutInteger(out, L::kTurnsUsedToday, turnsUsedToday);
    PutInteger(out, L::kTurnsPerPeriod, turnsPerPeriod);
    PutInteger(out, L::kNextAidYear, nextAidYear);
    PutMoney(out, L::kBank, bank, bankReserved);
    PutInteger(out, L::kLoanPayment, loanPayment);
    PutInteger(out, L::kReserved426, reserved426);
    PutInteger(out, L::kTaxRate, taxRate);
    PutInteger(out, L::kReserved429, reserved429);
    PutInteger(out, L::kDraftRate, draftRate);
    PutInteger(out, L::kReserved432, reserved432);
    PutInteger(out, L::kGoodwill, goodwill);
    PutInteger(out, L::kNetIncomePerPlanet, netIncomePerPlanet);
    PutInteger(out, L::kLocalOnly, localOnly);
    PutInteger(out, L::kTurnStep, turnStep);
    PutMoney(out, L::kYearIncome, yearIncome, yearIncomeReserved);
    PutInteger(out, L::kTroubleFlags, troubleFlags);
    PutInteger(out, L::kMilitaryPayShortfall, militaryPayShortfall);
    PutInteger(out, L::kEffectivenessAfterShortfall, effectivenessAfterShortfall);
    PutIntegers(out, L::kPlanetsToLose, planetsToLose);
    PutIntegers(out, L::kYearTroubleData, yearTroubleData);
    PutInteger(out, L::kWeaponFlags, weaponFlags);
    PutInteger(out, L::kAttacksToday, attacksToday);
    PutInteger(out, L::kCovertAgents, covertAgents);
    PutIntegers(out, L::kCovertTargets, covertTargets);
    PutIntegers(out, L::kReserved589, reserved589);
    PutIntegers(out, L::kReserved625, reserved625);
    PutIntegers(out, L::kReserved643, reserved643);
    PutInteger(out, L::kResearchPoints, researchPoints);
    PutIntegers(out, L::kSupplyShares, supplyShares);
    PutInteger(out, L::kReserved671, reserved671);
    PutInteger(out, L::kDaysUntilInactive, daysUntilInactive);
    PutIntegers(out, L::kBondName, bondName);
    PutInteger(out, L::kBondsOutstanding, bondsOutstanding);
    PutInteger(out, L::kBondMaxPerPurchase, bondMaxPerPurchase);
    PutInteger(out, L::kBondPrice, bondPrice);
    PutInteger(out, L::kBondPayoff, bondPayoff);
    PutInteger(out, L::kBondHours, bondHours);
    PutInteger(out, L::kBondTurns, bondTurns);
    PutIntegers(out, L::kMessageCopies, messageCopies);
    PutInteger(out, L::kNewsSeenTime, newsSeenTime);
}

void Empire::Decode(const std::uint8_t* in)
{
    GetInteger(in, L::kEmpireNumber, empireNumber);
    GetIntegers(in, L::kName, name);
    GetInteger(in, L::kPlayerNumber, playerNumber);
    GetInteger(in, L::kCreatedTime, createdTime);
    GetInteger(in, L::kLastPlayedTime, lastPlayedTime);
    for (std::size_t t = 0; t < planets.size(); ++t) {
        GetEntry(in, L::kPlanets + 12 * t, planets[t]);
    }
    GetIntegers(in, L::kReserved164, reserved164);
    GetEntry(in, L::kSpareEntry, spareEntry);
    GetIntegers(in, L::kTreaties, treaties);
    GetInteger(in, L::kSoldiers, soldiers);
    GetInteger(in, L::kFighters, fighters);
    GetInteger(in, L::kDefenseStations, defenseStations);
    GetInteger(in, L::kHeavyCruisers, heavyCruisers);
    GetInteger(in, L::kCarriers, carriers);
    GetInteger(in, L::kGenerals, generals);
    GetInteger(in, L::kTradeGoodsAway, tradeGoodsAway);
    GetInteger(in, L::kEffectiveness, effectiveness);
    GetInteger(in, L::kCommandShip, commandShip);
    GetInteger(in, L::kLotteryTickets, lotteryTickets);
    GetInteger(in, L::kScore, score);
    GetInteger(in, L::kMasterPoints, masterPoints);
    GetMoney(in, L::kMoney, money, moneyReserved);
    GetInteger(in, L::kPopulation, population);
    GetInteger(in, L::kPollution, pollution);
    GetInteger(in, L::kFood, food);
    GetInteger(in, L::kInsurgency, insurgency);
    GetInteger(in, L::kPlanetsBoughtThisTurn, planetsBoughtThisTurn);
    GetInteger(in, L::kYear, year);
    GetInteger(in, L::kTurnsUsedToday, turnsUsedToday);
    GetInteger(in, L::kTurnsPerPeriod, turnsPerPeriod);
    GetInteger(in, L::kNextAidYear, nextAidYear);
    GetMoney(in, L::kBank, bank, bankReserved);
    GetInteger(in, L::kLoanPayment, loanPayment);
    GetInteger(in, L::kReserved426, reserved426);
    GetInteger(in, L::kTaxRate, taxRate);
    GetInteger(in, L::kReserved429, reserved429);
    GetInteger(in, L::kDraftRate, draftRate);
    GetInteger(in, L::kReserved432, reserved432);
    GetInteger(in, L::kGoodwill, goodwill);
    GetInteger(in, L::kNetIncomePerPlanet, netIncomePerPlanet);
    GetInteger(in, L::kLocalOnly, localOnly);
    GetInteger(in, L::kTurnStep, turnStep);
    GetMoney(in, L::kYearIncome, yearIncome, yearIncomeReserved);
    GetInteger(in, L::kTroubleFlags, troubleFlags);
    GetInteger(in, L::kMilitaryPayShortfall, militaryPayShortfall);
    GetInteger(in, L::kEffectivenessAfterShortfall, effectivenessAfterShortfall);
    GetIntegers(in, L::kPlanetsToLose, planetsToLose);
    GetIntegers(in, L::kYearTroubleData, yearTroubleData);
    GetInteger(in, L::kWeaponFlags, weaponFlags);
    GetInteger(in, L::kAttacksToday, attacksToday);
    GetInteger(in, L::kCovertAgents, covertAgents);
    GetIntegers(in, L::kCovertTargets, covertTargets);
    GetIntegers(in, L::kReserved589, reserved589);
    GetIntegers(in, L::kReserved625, reserved625);
    GetIntegers(in, L::kReserved643, reserved643);
    GetInteger(in, L::kResearchPoints, researchPoints);
    GetIntegers(in, L::kSupplyShares, supplyShares);
    GetInteger(in, L::kReserved671, reserved671);
    GetInteger(in, L::kDaysUntilInactive, daysUntilInactive);
    GetIntegers(in, L::kBondName, bondName);
    GetInteger(in, L::kBondsOutstanding, bondsOutstanding);
    GetInteger(in, L::kBondMaxPerPurchase, bondMaxPerPurchase);
    GetInteger(in, L::kBondPrice, bondPrice);
    GetInteger(in, L::kBondPayoff, bondPayoff);
    GetInteger(in, L::kBondHours, bondHours);
    GetInteger(in, L::kBondTurns, bondTurns);
    GetIntegers(in, L::kMessageCopies, messageCopies);
    GetInteger(in, L::kNewsSeenTime, newsSeenTime);
}

} // namespace qel
