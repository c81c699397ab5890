#pragma once
// The parts of a treaty word that maintenance changes: the days a treaty
// still binds (bits 0-7), its type (bits 8-12), the pending action (bits
// 13-17) and the cruiser and soldier percentages (bits 18-24 and 25-31).
#include <cstdint>

namespace qel {

inline constexpr std::uint32_t kTreatyTimeMask = 0xFFu;
inline constexpr std::uint32_t kTreatyTypeMask = 0x1Fu << 8;
inline constexpr std::uint32_t kTreatyActionMask = 0x1Fu << 13;
inline constexpr std::uint32_t kTreatyPercentMask = ~std::uint32_t{0} << 18;
inline constexpr int kNeutralityTreaty = 1;

// One day less of a binding treaty; a treaty that binds no more stays so.
constexpr std::uint32_t TreatyDayPassed(std::uint32_t word)
{
    return (word & kTreatyTimeMask) == 0 ? word : word - 1;
}

// A word that lends soldiers or cruisers to its partner.
constexpr bool TreatyLendsForces(std::uint32_t word) { return (word & kTreatyPercentMask) != 0; }

// The word as a neutrality treaty binding for `timeLeft` days, without
// percentages; the pending action is kept.
constexpr std::uint32_t AsNeutrality(std::uint32_t word, std::uint32_t timeLeft)
{
    return (word & kTreatyActionMask) | (std::uint32_t{kNeutralityTreaty} << 8) | (timeLeft & kTreatyTimeMask);
}

} // namespace qel
