#pragma once
// The empire record: one of the galaxy's 25 slots, with the small rules that
// live with it (planet access, net worth, score, the yearly drift of planet
// rates, the command ship, goodwill and the turn-step counter).
//
// The stored form is 754 bytes, little-endian, packed; Encode and Decode
// write and read it field by field at the offsets of EmpireLayout. Reserved
// areas are kept as they were read so that a record survives a round trip
// byte for byte.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "empire/money.h"
#include "empire/planet_types.h"

namespace qel {

inline constexpr int kEmpireSlots = 25;

// Offsets of the fields in the stored record.
namespace EmpireLayout {
inline constexpr std::size_t kEmpireNumber = 0;
inline constexpr std::size_t kName = 2;
inline constexpr std::size_t kPlayerNumber = 34;
inline constexpr std::size_t kCreatedTime = 36;
inline constexpr std::size_t kLastPlayedTime = 40;
inline constexpr std::size_t kPlanets = 44;  // entry of type t at 44 + 12t
inline constexpr std::size_t kReserved164 = 164;
inline constexpr std::size_t kSpareEntry = 224;
inline constexpr std::size_t kTreaties = 236;
inline constexpr std::size_t kSoldiers = 340;
inline constexpr std::size_t kFighters = 344;
inline constexpr std::size_t kDefenseStations = 348;
inline constexpr std::size_t kHeavyCruisers = 352;
inline constexpr std::size_t kCarriers = 356;
inline constexpr std::size_t kGenerals = 360;
inline constexpr std::size_t kTradeGoodsAway = 364;
inline constexpr std::size_t kEffectiveness = 368;
inline constexpr std::size_t kCommandShip = 369;
inline constexpr std::size_t kLotteryTickets = 370;
inline constexpr std::size_t kScore = 372;
inline constexpr std::size_t kMasterPoints = 376;
inline constexpr std::size_t kMoney = 380;
inline constexpr std::size_t kPopulation = 388;
inline constexpr std::size_t kPollution = 392;
inline constexpr std::size_t kFood = 396;
inline constexpr std::size_t kInsurgency = 400;
inline constexpr std::size_t kPlanetsBoughtThisTurn = 404;
inline constexpr std::size_t kYear = 406;
inline constexpr std::size_t kTurnsUsedToday = 408;
inline constexpr std::size_t kTurnsPerPeriod = 410;
inline constexpr std::size_t kNextAidYear = 412;
inline constexpr std::size_t kBank = 414;
inline constexpr std::size_t kLoanPayment = 422;
inline constexpr std::size_t kReserved426 = 426;
inline constexpr std::size_t kTaxRate = 428;
inline constexpr std::size_t kReserved429 = 429;
inline constexpr std::size_t kDraftRate = 431;
inline constexpr std::size_t kReserved432 = 432;
inline constexpr std::size_t kGoodwill = 434;
inline constexpr std::size_t kNetIncomePerPlanet = 438;
inline constexpr std::size_t kLocalOnly = 442;
inline constexpr std::size_t kTurnStep = 444;
inline constexpr std::size_t kYearIncome = 446;
inline constexpr std::size_t kTroubleFlags = 454;
inline constexpr std::size_t kMilitaryPayShortfall = 455;
inline constexpr std::size_t kEffectivenessAfterShortfall = 456;
inline constexpr std::size_t kPlanetsToLose = 457;
inline constexpr std::size_t kYearTroubleData = 497;
inline constexpr std::size_t kWeaponFlags = 553;
inline constexpr std::size_t kAttacksToday = 555;
inline constexpr std::size_t kCovertAgents = 557;
inline constexpr std::size_t kCovertTargets = 561;
inline constexpr std::size_t kReserved589 = 589;
inline constexpr std::size_t kReserved625 = 625;
inline constexpr std::size_t kReserved643 = 643;
inline constexpr std::size_t kResearchPoints = 661;
inline constexpr std::size_t kSupplyShares = 665;
inline constexpr std::size_t kReserved671 = 671;
inline constexpr std::size_t kDaysUntilInactive = 675;
inline constexpr std::size_t kBondName = 677;
inline constexpr std::size_t kBondsOutstanding = 709;
inline constexpr std::size_t kBondMaxPerPurchase = 711;
inline constexpr std::size_t kBondPrice = 713;
inline constexpr std::size_t kBondPayoff = 717;
inline constexpr std::size_t kBondHours = 721;
inline constexpr std::size_t kBondTurns = 723;
inline constexpr std::size_t kMessageCopies = 725;
inline constexpr std::size_t kNewsSeenTime = 750;
inline constexpr std::size_t kRecordSize = 754;
} // namespace EmpireLayout

// Bits of Empire::troubleFlags.
inline constexpr std::uint8_t kTroubleLosePlanets = 0x01;
inline constexpr std::uint8_t kTroubleFoodShortage = 0x02;
inline constexpr std::uint8_t kTroubleMilitaryPayShort = 0x08;
inline constexpr std::uint8_t kTroubleYearBits = 0x0F;  // bits 0-3, cleared each year

// Bits of Empire::weaponFlags.
inline constexpr std::uint16_t kWeaponNuclear = 0x01;
inline constexpr std::uint16_t kWeaponChemical = 0x02;
inline constexpr std::uint16_t kWeaponPsionic = 0x04;
inline constexpr std::uint16_t kWeaponMothership = 0x08;

// The parts of a treaty word that the empire's own rules read.
constexpr int TreatyTimeLeft(std::uint32_t word) { return static_cast<int>(word & 0xFFu); }
constexpr int TreatyType(std::uint32_t word) { return static_cast<int>((word >> 8) & 0x1Fu); }

inline constexpr int kResearchPointsLimit = 100'000;
inline constexpr int kLastTurnStep = 21;

// What a reset takes from the galaxy: its protection length and turns per
// period (20 and 5 while no galaxy is open).
struct EmpireResetSettings {
    int protectionTurns = 20;
    int turnsPerPeriod = 5;
};

struct GalaxyRecord;
// A galaxy record's protection length and turns per interval.
EmpireResetSettings ResetSettingsOf(const GalaxyRecord& galaxy);
// What an empire reset takes from the galaxy: the open galaxy's protection
// length and turns per interval, or the defaults while it is closed.
EmpireResetSettings GalaxyResetSettings();

class Empire {
public:
    static constexpr std::size_t kRecordSize = EmpireLayout::kRecordSize;
    using Bytes = std::array<std::uint8_t, kRecordSize>;

    // Every field at its initial value, `empireNumber` = slot; the times are
    // the current moment. The one-argument form uses the open galaxy's
    // settings, or the defaults when none is open.
    void Reset(int slot);
    void Reset(int slot, const EmpireResetSettings& settings);

    void Encode(std::uint8_t* out) const;     // writes kRecordSize bytes
    void Decode(const std::uint8_t* in);      // reads kRecordSize bytes
    Bytes Encoded() const;
    static Empire FromBytes(const Bytes& bytes);

    // The entry of a planet type given by index 0-9 or hot-key letter. An
    // index outside 0-9 is a programming fault that ends the program.
    PlanetEntry& Planets(int typeOrLetter);
    PlanetEntry Planets(int typeOrLetter) const;
    // Shorthands for the count and current rate of a type index.
    std::int32_t Count(int type) const { return Planets(type).count; }
    std::int32_t Rate(int type) const { return Planets(type).currentRate; }

    bool InUse() const { return name[0] != '\0'; }
    std::string_view Name() const;
    // At most 31 characters; the rest of the 32 bytes zero.
    void SetName(std::string_view text);
    void SetPlayer(int player) { playerNumber = static_cast<std::int16_t>(player); }
    // "A" plus the slot number.
    char Letter() const { return static_cast<char>('A' + empireNumber); }

    std::string_view InsurgencyName() const;
    void RaiseInsurgency();
    void LowerInsurgency();

    std::int32_t TotalPlanets() const;
    std::int32_t NetWorth() const;
    std::int32_t AgentRoom() const;
    std::int32_t GeneralRoom() const { return AgentRoom() / 6; }

    // The fields of one year's troubles, cleared when a turn begins:
    // `yearIncome`, trouble bits 0-3, `planetsToLose`, `yearTroubleData` and
    // the two military pay shortfall bytes. The turn-step counter is left as
    // it is.
    void ClearYearFields();

    // The yearly record rules.
    void AdvanceCommandShip();
    void DriftPlanetRates();
    void UpdateScore();
    void UpdateGoodwill();

    // The turn-step counter (0-21) of the play loop.
    void AdvanceTurnStep();
    void RewindTurnStep();

    friend bool operator==(const Empire&, const Empire&) = default;

    // The stored fields, in record order.
    std::int16_t empireNumber = -1;
    std::array<char, 32> name{};
    std::int16_t playerNumber = -1;
    std::int32_t createdTime = 0;
    std::int32_t lastPlayedTime = 0;
    std::array<PlanetEntry, kPlanetTypes> planets{};
    std::array<std::uint8_t, 60> reserved164{};
    PlanetEntry spareEntry{};
    std::array<std::uint32_t, kEmpireSlots + 1> treaties{};  // by the other empire's slot
    std::int32_t soldiers = 0;
    std::int32_t fighters = 0;
    std::int32_t defenseStations = 0;
    std::int32_t heavyCruisers = 0;
    std::int32_t carriers = 0;
    std::int32_t generals = 0;
    std::int32_t tradeGoodsAway = 0;
    std::int8_t effectiveness = 0;
    std::int8_t commandShip = 0;
    std::int16_t lotteryTickets = 0;
    std::int32_t score = 0;
    std::int32_t masterPoints = 0;
    Money money;
    std::array<std::uint8_t, 4> moneyReserved{};
    std::int32_t population = 0;
    std::int32_t pollution = 0;
    std::int32_t food = 0;
    std::int32_t insurgency = 0;
    std::int16_t planetsBoughtThisTurn = 0;
    std::int16_t year = 0;
    std::int16_t turnsUsedToday = 0;
    std::int16_t turnsPerPeriod = 0;
    std::int16_t nextAidYear = 0;
    Money bank;
    std::array<std::uint8_t, 4> bankReserved{};
    std::int32_t loanPayment = 0;
    std::int16_t reserved426 = 0;
    std::int8_t taxRate = 0;
    std::int16_t reserved429 = 0;
    std::int8_t draftRate = 0;
    std::int16_t reserved432 = 0;
    std::int32_t goodwill = 0;
    std::int32_t netIncomePerPlanet = 0;
    std::int16_t localOnly = 0;
    std::int16_t turnStep = 0;
    Money yearIncome;
    std::array<std::uint8_t, 4> yearIncomeReserved{};
    std::uint8_t troubleFlags = 0;
    std::int8_t militaryPayShortfall = 0;
    std::int8_t effectivenessAfterShortfall = 0;
    std::array<std::int32_t, kPlanetTypes> planetsToLose{};
    std::array<std::int32_t, 14> yearTroubleData{};  // [13]: millions left unfed
    std::uint16_t weaponFlags = 0;
    std::int16_t attacksToday = 0;
    std::int32_t covertAgents = 0;
    std::array<std::uint32_t, 7> covertTargets{};
    std::array<std::uint8_t, 36> reserved589{};
    std::array<std::int16_t, 9> reserved625{};
    std::array<std::uint8_t, 18> reserved643{};
    std::int32_t researchPoints = 0;
    // Soldiers, fighters, defense stations, heavy cruisers, carriers, generals.
    std::array<std::int8_t, 6> supplyShares{};
    std::int32_t reserved671 = 0;
    std::int16_t daysUntilInactive = 0;
    std::array<char, 32> bondName{};
    std::int16_t bondsOutstanding = 0;
    std::int16_t bondMaxPerPurchase = 0;
    std::int32_t bondPrice = 0;
    std::int32_t bondPayoff = 0;
    std::int16_t bondHours = 0;
    std::int16_t bondTurns = 0;
    std::array<std::uint8_t, kEmpireSlots> messageCopies{};
    std::int32_t newsSeenTime = 0;
};

// The highest insurgency level, "Under Coup"; nothing raises an empire's
// insurgency past it, and a psionic weapon sets it at once.
inline constexpr std::int32_t kUnderCoup = 7;

// The insurgency display names; "(unknown)" outside 0-7.
std::string_view InsurgencyName(std::int32_t level);

} // namespace qel
