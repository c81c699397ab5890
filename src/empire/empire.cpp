/*
 * Holds the empire record's rules: putting a slot into its starting state, reaching planet
 * entries, deriving net worth and room, and applying the yearly changes. Planet counts asked for
 * by type pass through the checked Planets() access, while totals and drift walk the array
 * directly. Large sums are made in 64 bits and saturated on the way back to 32, so extreme stored
 * values do not wrap. The yearly rules change fields in place, and the turn-step counter carries
 * into the year and the day's turn count.
 */
#include "empire/empire.h"

#include <algorithm>
#include <array>
#include <limits>

#include "empire/fatal_fault.h"
#include "storage/galaxy/galaxy_state.h"
#include "storage/record_bytes.h"
#include "terminal/date_time.h"

namespace qel {

namespace {

// Listed by type index, because Reset copies the whole array into `planets`.
constexpr std::array<PlanetEntry, kPlanetTypes> kInitialPlanets = {{
    {0, 1900, 1900}, {3, 17, 39}, {9, 2650, 3100}, {1, 46, 53}, {1, 9, 11},
    {9, 2200, 2500}, {1, 2, 3}, {3, 200, 210}, {0, 11, 15}, {0, 10, 10},
}};

// The position is the insurgency level, so the last name belongs to kUnderCoup, 7.
constexpr std::array<std::string_view, 8> kInsurgencyNames = {
    "Peaceful", "Mild Insurgencies", "Occasional Riots", "Violent Demonstrations",
    "Political Conflicts", "Internal Violence", "Revolutionary Warfare", "Under Coup",
};

std::int32_t ClampToInt32(std::int64_t value)
{
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(std::clamp(value, kMin, kMax));
}

std::int64_t TreatyValue(const std::array<std::uint32_t, kEmpireSlots + 1>& treaties)
{
    std::int64_t value = 0;
    // The array has one entry more than there are slots, and that last entry is not counted.
    for (int i = 0; i < kEmpireSlots; ++i) {
        const std::uint32_t word = treaties[static_cast<std::size_t>(i)];
        const int type = TreatyType(word);
        if (type == 0) {
            continue;
        }
        // The division rounds down: 10 left gives (10 + 5) / 3 = 5. Types 1 and 2 stop there,
        // while any other nonzero type adds 1 and gives 6.
        value += (TreatyTimeLeft(word) + 5) / 3;
        if (type != 1 && type != 2) {
            value += 1;
        }
    }
    return value;
}

// The tax divisor of net worth and score; a stored rate of -10 would make it 0.
std::int64_t TaxDivisor(std::int8_t taxRate)
{
    const std::int64_t divisor = taxRate + 10;
    return divisor == 0 ? 1 : divisor;
}

} // namespace

std::string_view InsurgencyName(std::int32_t level)
{
    if (level < 0 || level >= static_cast<std::int32_t>(kInsurgencyNames.size())) {
        return "(unknown)";
    }
    return kInsurgencyNames[static_cast<std::size_t>(level)];
}

EmpireResetSettings ResetSettingsOf(const GalaxyRecord& galaxy)
{
    return EmpireResetSettings{galaxy.protectionTurns, galaxy.turnsPerInterval};
}

EmpireResetSettings GalaxyResetSettings()
{
    return IsGalaxyOpen() ? ResetSettingsOf(Galaxy()) : EmpireResetSettings{};
}

void Empire::Reset(int slot) { Reset(slot, GalaxyResetSettings()); }

void Empire::Reset(int slot, const EmpireResetSettings& settings)
{
    // The reserved areas the game never uses stay as they were found.
    const auto keep164 = reserved164;
    const auto keepSpare = spareEntry;
    const auto keep589 = reserved589;
    const auto keep643 = reserved643;
    *this = Empire{};
    // Only these four areas are put back; the other reserved fields, such as reserved625, become
    // zero with the rest of the record.
    reserved164 = keep164;
    spareEntry = keepSpare;
    reserved589 = keep589;
    reserved643 = keep643;

    empireNumber = static_cast<std::int16_t>(slot);
    createdTime = Now();
    lastPlayedTime = createdTime;
    planets = kInitialPlanets;
    effectiveness = 100;
    money = 10000;
    population = 40;
    // Protection is counted in negative years: with 20 turns the empire starts at year -20 and
    // reaches 0 after 20 completed turns.
    year = static_cast<std::int16_t>(-settings.protectionTurns);
    turnsPerPeriod = static_cast<std::int16_t>(settings.turnsPerPeriod);
    // Copies the year set just above, so it must come after it.
    nextAidYear = year;
    taxRate = 23;
    draftRate = 5;
    // The six shares add up to 100 percent.
    supplyShares = {20, 20, 20, 20, 10, 10};
    daysUntilInactive = 4;
}

Empire::Bytes Empire::Encoded() const
{
    Bytes bytes{};
    Encode(bytes.data());
    return bytes;
}

Empire Empire::FromBytes(const Bytes& bytes)
{
    Empire empire;
    empire.Decode(bytes.data());
    return empire;
}

PlanetEntry& Empire::Planets(int typeOrLetter)
{
    const int index = PlanetIndex(typeOrLetter);
    if (!IsPlanetIndex(index)) {
        PlanetIndexFault(index, PlanetAccess::Reference);
        // Gives this path a real object to refer to, so no element outside `planets` is touched.
        return spareEntry;
    }
    return planets[static_cast<std::size_t>(index)];
}

// A const empire hands out a copy, so changing the result does not change the record.
PlanetEntry Empire::Planets(int typeOrLetter) const
{
    const int index = PlanetIndex(typeOrLetter);
    if (!IsPlanetIndex(index)) {
        PlanetIndexFault(index, PlanetAccess::Copy);
        return spareEntry;
    }
    return planets[static_cast<std::size_t>(index)];
}

std::string_view Empire::Name() const { return FieldText(name); }

void Empire::SetName(std::string_view text) { SetFieldText(name, text); }

std::string_view Empire::InsurgencyName() const { return qel::InsurgencyName(insurgency); }

void Empire::RaiseInsurgency()
{
    // A damaged level outside 0-7 is never stepped further out (nor past
    // the ends of the integer).
    if (insurgency < kUnderCoup) {
        ++insurgency;
    }
}

void Empire::LowerInsurgency()
{
    // A damaged negative level is left as it is, like one above the top in RaiseInsurgency.
    if (insurgency > 0) {
        --insurgency;
    }
}

std::int32_t Empire::TotalPlanets() const
{
    std::int64_t total = 0;
    for (const PlanetEntry& entry : planets) {
        total += entry.count;
    }
    return ClampToInt32(total);
}

std::int32_t Empire::NetWorth() const
{
    // The first term makes the whole sum 64-bit. Insurgency shrinks the worth of planets: 27 of
    // them add 270 at level 0 but 81 at level 7. Each division drops its remainder separately, so
    // a money value of 99,999 adds nothing.
    const std::int64_t worth = std::int64_t{TotalPlanets()} * (10 - std::int64_t{insurgency})
        + TreatyValue(treaties) + money.Value() / 100'000 + std::int64_t{covertAgents} * 7
        + soldiers + fighters + std::int64_t{heavyCruisers} * 3
        + std::int64_t{defenseStations} * 2 + std::int64_t{carriers} * 3
        + std::int64_t{generals} * 2 + population / TaxDivisor(taxRate) + commandShip
        + bank.Value() / 110'000 - pollution + tradeGoodsAway / 2;
    return worth < 0 ? 0 : ClampToInt32(worth);
}

std::int32_t Empire::AgentRoom() const
{
    // A general takes the room of 6 agents. With 10 government planets, 100 generals and 50 agents
    // this is 3000 - 600 - 50 = 2350, and GeneralRoom makes 391 of it. The result is negative when
    // the planets are overfilled.
    return ClampToInt32(std::int64_t{Count(kGovernment)} * 300 - std::int64_t{generals} * 6
                        - covertAgents);
}

void Empire::ClearYearFields()
{
    yearIncome = 0;
    // The upper four bits survive: 0x1B becomes 0x10.
    troubleFlags = static_cast<std::uint8_t>(troubleFlags & ~kTroubleYearBits);
    planetsToLose.fill(0);
    yearTroubleData.fill(0);
    militaryPayShortfall = 0;
    effectivenessAfterShortfall = 0;
}

void Empire::AdvanceCommandShip()
{
    if (commandShip <= 0) {
        return;
    }
    int progress = commandShip;
    // Growth slows near the end: 85 goes to 90, then 93, 96, 97 and on by ones to 100. A ship not
    // yet started never gets here.
    if (progress < 90) {
        progress += 5;
    } else if (progress < 95) {
        progress += 3;
    } else {
        progress += 1;
    }
    commandShip = static_cast<std::int8_t>(std::clamp(progress, 0, 100));
}

void Empire::DriftPlanetRates()
{
    for (PlanetEntry& entry : planets) {
        // A negative target counts as no gap, so the rate then falls by just 1 a year instead of
        // by a thirtieth.
        const std::int64_t d =
            entry.targetRate < 0 ? 0 : std::int64_t{entry.targetRate} - entry.currentRate;
        // Far from the target the step is a thirtieth of the gap: from 1900 towards 2500 the rate
        // rises by 20. Gaps under 30 would divide to 0, so they close by 1.
        if (d >= 30 || d <= -30) {
            entry.currentRate = ClampToInt32(entry.currentRate + d / 30);
        } else if (entry.targetRate > entry.currentRate) {
            ++entry.currentRate;
        } else if (entry.targetRate < entry.currentRate) {
            --entry.currentRate;
        }
    }
}

void Empire::UpdateScore()
{
    // Old score fades by a nineteenth while size feeds it. A score of 190 with 60 planets and
    // population 330 at tax rate 23 becomes 190 - 10 + 10 + 10 = 200.
    std::int64_t next = score - score / 19;
    next += TotalPlanets() / 6;
    next += population / TaxDivisor(taxRate);
    score = ClampToInt32(next);
}

void Empire::UpdateGoodwill()
{
    // Goodwill below zero recovers by 1 and goodwill above zero loses 2, so 2 falls to 0 before
    // the antipollution bonus is considered.
    if (goodwill < 0) {
        ++goodwill;
    }
    if (goodwill > 0) {
        goodwill -= 2;
    }
    // The bonus needs more antipollution planets than a tenth, rounded down, of all planets but
    // petroleum ones: 45 of those need 5.
    const std::int64_t nonPetroleum = std::int64_t{TotalPlanets()} - Count(kPetroleum);
    if (nonPetroleum / 10 < Count(kAntipollution) && goodwill < std::numeric_limits<std::int32_t>::max()) {
        ++goodwill;
    }
}

void Empire::AdvanceTurnStep()
{
    // Steps run from 0 to 21, so a turn takes 22 advances, and the one made at 21 starts the next
    // year.
    if (turnStep >= kLastTurnStep) {
        turnStep = 0;
        ++turnsUsedToday;
        ++year;
    } else {
        ++turnStep;
    }
}

void Empire::RewindTurnStep()
{
    if (turnStep < 0) {
        turnStep = kLastTurnStep;
        --turnsUsedToday;
        --year;
    } else {
        --turnStep;
    }
}

} // namespace qel
