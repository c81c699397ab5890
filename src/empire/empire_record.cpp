// The stored form of the empire record: its table of fields, each at its
// fixed offset with its width, little-endian.

#include "empire/empire.h"
#include "storage/record_bytes.h"

namespace qel {

namespace L = EmpireLayout;

namespace {

// The three integers of one planet entry, at offsets counted from the start of the entry; together
// they fill the 12 bytes the codec below gives as its width. The table has to stand before that
// codec, which takes it as a template argument. In the record, the entry of type 2 starts at 44 +
// 12 * 2 = 68, so its currentRate is at 76.
constexpr auto kPlanetEntryFields = RecordFields<PlanetEntry>(
    Field<&PlanetEntry::count>(0, 4),
    Field<&PlanetEntry::targetRate>(4, 4),
    Field<&PlanetEntry::currentRate>(8, 4));

} // namespace

// A planet entry is a block of 12 bytes inside the record.
template <>
struct FieldCodec<PlanetEntry> : TableCodec<PlanetEntry, kPlanetEntryFields, 12> {};

// A money value is stored as its amount; what the stored amount reads as
// is not the assignment rule's business.
template <>
struct FieldCodec<Money> {
    // Covers just the amount. The four bytes after it have a row of their own in the record's
    // table: money takes 380-383, moneyReserved 384-387, and population starts at 388.
    static constexpr std::size_t kWidth = 4;
    static void Put(std::uint8_t* out, const Money& money) { PutInteger(out, 0, money.Value()); }
    static void Get(const std::uint8_t* in, Money& money)
    {
        // GetInteger fills a plain integer, so the amount goes through a local before it becomes a
        // Money.
        std::int32_t amount = 0;
        GetInteger(in, 0, amount);
        money = Money::FromStored(amount);
    }
};

namespace {

// One row per stored member, used in both directions: a member without a row would be neither
// written nor read. The codecs for PlanetEntry and Money must stand above this table, since a
// specialisation has to be declared before its first use. An array's width is element size times
// count: planets takes 12 * 10 = 120 bytes, from 44 up to reserved164 at 164. Some integers start
// at odd offsets, such as planetsToLose at 457, so the record is not a memory image of the struct.
constexpr auto kFields = RecordFields<Empire>(
    Field<&Empire::empireNumber>(L::kEmpireNumber, 2),
    Field<&Empire::name>(L::kName, 32),
    Field<&Empire::playerNumber>(L::kPlayerNumber, 2),
    Field<&Empire::createdTime>(L::kCreatedTime, 4),
    Field<&Empire::lastPlayedTime>(L::kLastPlayedTime, 4),
    Field<&Empire::planets>(L::kPlanets, 12 * kPlanetTypes),
    Field<&Empire::reserved164>(L::kReserved164, 60),
    Field<&Empire::spareEntry>(L::kSpareEntry, 12),
    Field<&Empire::treaties>(L::kTreaties, 4 * (kEmpireSlots + 1)),
    Field<&Empire::soldiers>(L::kSoldiers, 4),
    Field<&Empire::fighters>(L::kFighters, 4),
    Field<&Empire::defenseStations>(L::kDefenseStations, 4),
    Field<&Empire::heavyCruisers>(L::kHeavyCruisers, 4),
    Field<&Empire::carriers>(L::kCarriers, 4),
    Field<&Empire::generals>(L::kGenerals, 4),
    Field<&Empire::tradeGoodsAway>(L::kTradeGoodsAway, 4),
    Field<&Empire::effectiveness>(L::kEffectiveness, 1),
    Field<&Empire::commandShip>(L::kCommandShip, 1),
    Field<&Empire::lotteryTickets>(L::kLotteryTickets, 2),
    Field<&Empire::score>(L::kScore, 4),
    Field<&Empire::masterPoints>(L::kMasterPoints, 4),
    Field<&Empire::money>(L::kMoney, 4),
    Field<&Empire::moneyReserved>(L::kMoney + 4, 4),
    Field<&Empire::population>(L::kPopulation, 4),
    Field<&Empire::pollution>(L::kPollution, 4),
    Field<&Empire::food>(L::kFood, 4),
    Field<&Empire::insurgency>(L::kInsurgency, 4),
    Field<&Empire::planetsBoughtThisTurn>(L::kPlanetsBoughtThisTurn, 2),
    Field<&Empire::year>(L::kYear, 2),
    Field<&Empire::turnsUsedToday>(L::kTurnsUsedToday, 2),
    Field<&Empire::turnsPerPeriod>(L::kTurnsPerPeriod, 2),
    Field<&Empire::nextAidYear>(L::kNextAidYear, 2),
    Field<&Empire::bank>(L::kBank, 4),
    Field<&Empire::bankReserved>(L::kBank + 4, 4),
    Field<&Empire::loanPayment>(L::kLoanPayment, 4),
    Field<&Empire::reserved426>(L::kReserved426, 2),
    Field<&Empire::taxRate>(L::kTaxRate, 1),
    Field<&Empire::reserved429>(L::kReserved429, 2),
    Field<&Empire::draftRate>(L::kDraftRate, 1),
    Field<&Empire::reserved432>(L::kReserved432, 2),
    Field<&Empire::goodwill>(L::kGoodwill, 4),
    Field<&Empire::netIncomePerPlanet>(L::kNetIncomePerPlanet, 4),
    Field<&Empire::localOnly>(L::kLocalOnly, 2),
    Field<&Empire::turnStep>(L::kTurnStep, 2),
    Field<&Empire::yearIncome>(L::kYearIncome, 4),
    Field<&Empire::yearIncomeReserved>(L::kYearIncome + 4, 4),
    Field<&Empire::troubleFlags>(L::kTroubleFlags, 1),
    Field<&Empire::militaryPayShortfall>(L::kMilitaryPayShortfall, 1),
    Field<&Empire::effectivenessAfterShortfall>(L::kEffectivenessAfterShortfall, 1),
    Field<&Empire::planetsToLose>(L::kPlanetsToLose, 4 * kPlanetTypes),
    Field<&Empire::yearTroubleData>(L::kYearTroubleData, 4 * 14),
    Field<&Empire::weaponFlags>(L::kWeaponFlags, 2),
    Field<&Empire::attacksToday>(L::kAttacksToday, 2),
    Field<&Empire::covertAgents>(L::kCovertAgents, 4),
    Field<&Empire::covertTargets>(L::kCovertTargets, 4 * 7),
    Field<&Empire::reserved589>(L::kReserved589, 36),
    Field<&Empire::reserved625>(L::kReserved625, 2 * 9),
    Field<&Empire::reserved643>(L::kReserved643, 18),
    Field<&Empire::researchPoints>(L::kResearchPoints, 4),
    Field<&Empire::supplyShares>(L::kSupplyShares, 6),
    Field<&Empire::reserved671>(L::kReserved671, 4),
    Field<&Empire::daysUntilInactive>(L::kDaysUntilInactive, 2),
    Field<&Empire::bondName>(L::kBondName, 32),
    Field<&Empire::bondsOutstanding>(L::kBondsOutstanding, 2),
    Field<&Empire::bondMaxPerPurchase>(L::kBondMaxPerPurchase, 2),
    Field<&Empire::bondPrice>(L::kBondPrice, 4),
    Field<&Empire::bondPayoff>(L::kBondPayoff, 4),
    Field<&Empire::bondHours>(L::kBondHours, 2),
    Field<&Empire::bondTurns>(L::kBondTurns, 2),
    Field<&Empire::messageCopies>(L::kMessageCopies, kEmpireSlots),
    Field<&Empire::newsSeenTime>(L::kNewsSeenTime, 4));
// Stops the build when the rows and the record size disagree. Widening a field therefore means
// moving the offsets after it and kRecordSize; the last row, newsSeenTime, ends at 750 + 4 = 754.
static_assert(FieldsTileRecord(kFields, L::kRecordSize));

} // namespace

// No length is passed, so `out` must have room for the full 754 bytes.
void Empire::Encode(std::uint8_t* out) const { EncodeFields(*this, out, kFields); }

// Overwrites the members listed in the table; `in` must hold a full record.
void Empire::Decode(const std::uint8_t* in) { DecodeFields(*this, in, kFields); }

} // namespace qel
