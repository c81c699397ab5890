// The stored form of the empire record: every field at its fixed offset,
// little-endian, one field at a time.
#include <cstring>
#include <type_traits>

#include "empire/empire.h"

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

template <typename T>
void Put(std::uint8_t* out, std::size_t offset, T value)
{
    static_assert(std::is_integral_v<T>);
    using U = std::make_unsigned_t<T>;
    const U bits = static_cast<U>(value);
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        out[offset + i] = static_cast<std::uint8_t>(bits >> (8 * i));
    }
}

template <typename T>
void Get(const std::uint8_t* in, std::size_t offset, T& value)
{
    static_assert(std::is_integral_v<T>);
    using U = std::make_unsigned_t<T>;
    U bits = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        bits = static_cast<U>(bits | static_cast<U>(U{in[offset + i]} << (8 * i)));
    }
    value = static_cast<T>(bits);
}

template <typename T, std::size_t N>
void PutArray(std::uint8_t* out, std::size_t offset, const std::array<T, N>& values)
{
    for (std::size_t i = 0; i < N; ++i) {
        Put(out, offset + i * sizeof(T), values[i]);
    }
}

template <typename T, std::size_t N>
void GetArray(const std::uint8_t* in, std::size_t offset, std::array<T, N>& values)
{
    for (std::size_t i = 0; i < N; ++i) {
        Get(in, offset + i * sizeof(T), values[i]);
    }
}

void PutEntry(std::uint8_t* out, std::size_t offset, const PlanetEntry& entry)
{
    Put(out, offset, entry.count);
    Put(out, offset + 4, entry.targetRate);
    Put(out, offset + 8, entry.currentRate);
}

void GetEntry(const std::uint8_t* in, std::size_t offset, PlanetEntry& entry)
{
    Get(in, offset, entry.count);
    Get(in, offset + 4, entry.targetRate);
    Get(in, offset + 8, entry.currentRate);
}

// A money value: the amount, then four reserved bytes.
void PutMoney(std::uint8_t* out, std::size_t offset, Money money,
              const std::array<std::uint8_t, 4>& reserved)
{
    Put(out, offset, money.Value());
    PutArray(out, offset + 4, reserved);
}

void GetMoney(const std::uint8_t* in, std::size_t offset, Money& money,
              std::array<std::uint8_t, 4>& reserved)
{
    std::int32_t amount = 0;
    Get(in, offset, amount);
    money = Money::FromStored(amount);
    GetArray(in, offset + 4, reserved);
}

} // namespace

void Empire::Encode(std::uint8_t* out) const
{
    Put(out, L::kEmpireNumber, empireNumber);
    PutArray(out, L::kName, name);
    Put(out, L::kPlayerNumber, playerNumber);
    Put(out, L::kCreatedTime, createdTime);
    Put(out, L::kLastPlayedTime, lastPlayedTime);
    for (std::size_t t = 0; t < planets.size(); ++t) {
        PutEntry(out, L::kPlanets + 12 * t, planets[t]);
    }
    PutArray(out, L::kReserved164, reserved164);
    PutEntry(out, L::kSpareEntry, spareEntry);
    PutArray(out, L::kTreaties, treaties);
    Put(out, L::kSoldiers, soldiers);
    Put(out, L::kFighters, fighters);
    Put(out, L::kDefenseStations, defenseStations);
    Put(out, L::kHeavyCruisers, heavyCruisers);
    Put(out, L::kCarriers, carriers);
    Put(out, L::kGenerals, generals);
    Put(out, L::kTradeGoodsAway, tradeGoodsAway);
    Put(out, L::kEffectiveness, effectiveness);
    Put(out, L::kCommandShip, commandShip);
    Put(out, L::kLotteryTickets, lotteryTickets);
    Put(out, L::kScore, score);
    Put(out, L::kMasterPoints, masterPoints);
    PutMoney(out, L::kMoney, money, moneyReserved);
    Put(out, L::kPopulation, population);
    Put(out, L::kPollution, pollution);
    Put(out, L::kFood, food);
    Put(out, L::kInsurgency, insurgency);
    Put(out, L::kPlanetsBoughtThisTurn, planetsBoughtThisTurn);
    Put(out, L::kYear, year);
    Put(out, L::kTurnsUsedToday, turnsUsedToday);
    Put(out, L::kTurnsPerPeriod, turnsPerPeriod);
    Put(out, L::kNextAidYear, nextAidYear);
    PutMoney(out, L::kBank, bank, bankReserved);
    Put(out, L::kLoanPayment, loanPayment);
    Put(out, L::kReserved426, reserved426);
    Put(out, L::kTaxRate, taxRate);
    Put(out, L::kReserved429, reserved429);
    Put(out, L::kDraftRate, draftRate);
    Put(out, L::kReserved432, reserved432);
    Put(out, L::kGoodwill, goodwill);
    Put(out, L::kNetIncomePerPlanet, netIncomePerPlanet);
    Put(out, L::kLocalOnly, localOnly);
    Put(out, L::kTurnStep, turnStep);
    PutMoney(out, L::kYearIncome, yearIncome, yearIncomeReserved);
    Put(out, L::kTroubleFlags, troubleFlags);
    Put(out, L::kMilitaryPayShortfall, militaryPayShortfall);
    Put(out, L::kEffectivenessAfterShortfall, effectivenessAfterShortfall);
    PutArray(out, L::kPlanetsToLose, planetsToLose);
    PutArray(out, L::kYearTroubleData, yearTroubleData);
    Put(out, L::kWeaponFlags, weaponFlags);
    Put(out, L::kAttacksToday, attacksToday);
    Put(out, L::kCovertAgents, covertAgents);
    PutArray(out, L::kCovertTargets, covertTargets);
    PutArray(out, L::kReserved589, reserved589);
    PutArray(out, L::kReserved625, reserved625);
    PutArray(out, L::kReserved643, reserved643);
    Put(out, L::kResearchPoints, researchPoints);
    PutArray(out, L::kSupplyShares, supplyShares);
    Put(out, L::kReserved671, reserved671);
    Put(out, L::kDaysUntilInactive, daysUntilInactive);
    PutArray(out, L::kBondName, bondName);
    Put(out, L::kBondsOutstanding, bondsOutstanding);
    Put(out, L::kBondMaxPerPurchase, bondMaxPerPurchase);
    Put(out, L::kBondPrice, bondPrice);
    Put(out, L::kBondPayoff, bondPayoff);
    Put(out, L::kBondHours, bondHours);
    Put(out, L::kBondTurns, bondTurns);
    PutArray(out, L::kMessageCopies, messageCopies);
    Put(out, L::kNewsSeenTime, newsSeenTime);
}

void Empire::Decode(const std::uint8_t* in)
{
    Get(in, L::kEmpireNumber, empireNumber);
    GetArray(in, L::kName, name);
    Get(in, L::kPlayerNumber, playerNumber);
    Get(in, L::kCreatedTime, createdTime);
    Get(in, L::kLastPlayedTime, lastPlayedTime);
    for (std::size_t t = 0; t < planets.size(); ++t) {
        GetEntry(in, L::kPlanets + 12 * t, planets[t]);
    }
    GetArray(in, L::kReserved164, reserved164);
    GetEntry(in, L::kSpareEntry, spareEntry);
    GetArray(in, L::kTreaties, treaties);
    Get(in, L::kSoldiers, soldiers);
    Get(in, L::kFighters, fighters);
    Get(in, L::kDefenseStations, defenseStations);
    Get(in, L::kHeavyCruisers, heavyCruisers);
    Get(in, L::kCarriers, carriers);
    Get(in, L::kGenerals, generals);
    Get(in, L::kTradeGoodsAway, tradeGoodsAway);
    Get(in, L::kEffectiveness, effectiveness);
    Get(in, L::kCommandShip, commandShip);
    Get(in, L::kLotteryTickets, lotteryTickets);
    Get(in, L::kScore, score);
    Get(in, L::kMasterPoints, masterPoints);
    GetMoney(in, L::kMoney, money, moneyReserved);
    Get(in, L::kPopulation, population);
    Get(in, L::kPollution, pollution);
    Get(in, L::kFood, food);
    Get(in, L::kInsurgency, insurgency);
    Get(in, L::kPlanetsBoughtThisTurn, planetsBoughtThisTurn);
    Get(in, L::kYear, year);
    Get(in, L::kTurnsUsedToday, turnsUsedToday);
    Get(in, L::kTurnsPerPeriod, turnsPerPeriod);
    Get(in, L::kNextAidYear, nextAidYear);
    GetMoney(in, L::kBank, bank, bankReserved);
    Get(in, L::kLoanPayment, loanPayment);
    Get(in, L::kReserved426, reserved426);
    Get(in, L::kTaxRate, taxRate);
    Get(in, L::kReserved429, reserved429);
    Get(in, L::kDraftRate, draftRate);
    Get(in, L::kReserved432, reserved432);
    Get(in, L::kGoodwill, goodwill);
    Get(in, L::kNetIncomePerPlanet, netIncomePerPlanet);
    Get(in, L::kLocalOnly, localOnly);
    Get(in, L::kTurnStep, turnStep);
    GetMoney(in, L::kYearIncome, yearIncome, yearIncomeReserved);
    Get(in, L::kTroubleFlags, troubleFlags);
    Get(in, L::kMilitaryPayShortfall, militaryPayShortfall);
    Get(in, L::kEffectivenessAfterShortfall, effectivenessAfterShortfall);
    GetArray(in, L::kPlanetsToLose, planetsToLose);
    GetArray(in, L::kYearTroubleData, yearTroubleData);
    Get(in, L::kWeaponFlags, weaponFlags);
    Get(in, L::kAttacksToday, attacksToday);
    Get(in, L::kCovertAgents, covertAgents);
    GetArray(in, L::kCovertTargets, covertTargets);
    GetArray(in, L::kReserved589, reserved589);
    GetArray(in, L::kReserved625, reserved625);
    GetArray(in, L::kReserved643, reserved643);
    Get(in, L::kResearchPoints, researchPoints);
    GetArray(in, L::kSupplyShares, supplyShares);
    Get(in, L::kReserved671, reserved671);
    Get(in, L::kDaysUntilInactive, daysUntilInactive);
    GetArray(in, L::kBondName, bondName);
    Get(in, L::kBondsOutstanding, bondsOutstanding);
    Get(in, L::kBondMaxPerPurchase, bondMaxPerPurchase);
    Get(in, L::kBondPrice, bondPrice);
    Get(in, L::kBondPayoff, bondPayoff);
    Get(in, L::kBondHours, bondHours);
    Get(in, L::kBondTurns, bondTurns);
    GetArray(in, L::kMessageCopies, messageCopies);
    Get(in, L::kNewsSeenTime, newsSeenTime);
}

} // namespace qel
