#pragma once
// The treaty word: one 32-bit word in every empire record for every other
// empire. From the least significant bit: the days the treaty still binds
// (0-7), its type (8-12), the action the other empire left waiting for this
// one (13-17), and the shares of heavy cruisers (18-24) and soldiers
// (25-31) this empire sends when the other one is attacked.
//
// While no action is pending, the two words of a pair describe the same
// treaty: the treaty in force. A pending action replaces the content of
// one side's word with what the action is about.
#include <cstdint>
#include <string>
#include <string_view>

#include "empire/empire.h"

namespace qel {

// Treaty types.
namespace TreatyKind {
inline constexpr int None = 0;
inline constexpr int Neutrality = 1;
inline constexpr int FreeTrade = 2;
inline constexpr int MinorAlliance = 3;
inline constexpr int ArmedDefense = 4;
inline constexpr int CruiserProtection = 5;
inline constexpr int TotalDefense = 6;
inline constexpr int Custom = 7;
} // namespace TreatyKind

// What the other empire left waiting in a word.
namespace TreatyAction {
inline constexpr int None = 0;
inline constexpr int Proposed = 1;
inline constexpr int Rejected = 2;
inline constexpr int Accepted = 3;
inline constexpr int Broken = 4;
} // namespace TreatyAction

inline constexpr int kMaxTreatyDays = 14;

// The five fields of a word. Values beyond a field's width are cut to it
// when packed.
struct Treaty {
    int timeLeft = 0;
    int type = TreatyKind::None;
    int action = TreatyAction::None;
    int cruiserPercent = 0;
    int soldierPercent = 0;

    static Treaty FromWord(std::uint32_t word);
    std::uint32_t Word() const;

    friend bool operator==(const Treaty&, const Treaty&) = default;
};

// The fields TreatyTimeLeft and TreatyType of the empire record leave out.
constexpr int TreatyActionOf(std::uint32_t word) { return static_cast<int>((word >> 13) & 0x1Fu); }
constexpr int TreatyCruiserPercent(std::uint32_t word) { return static_cast<int>((word >> 18) & 0x7Fu); }
constexpr int TreatySoldierPercent(std::uint32_t word) { return static_cast<int>((word >> 25) & 0x7Fu); }
// The word with its pending action replaced.
constexpr std::uint32_t WithTreatyAction(std::uint32_t word, int action)
{
    return (word & ~(0x1Fu << 13)) | ((static_cast<std::uint32_t>(action) & 0x1Fu) << 13);
}

// Types 3-7 lend forces to an attacked partner.
constexpr bool IsDefenseTreaty(int type) { return type >= TreatyKind::MinorAlliance && type <= TreatyKind::Custom; }

// "No Relations" ... "Custom Treaty"; "#<unknown-treaty-type>" for others.
std::string_view TreatyName(int type);
// The name; a custom treaty adds " (<soldier>%/<cruiser>%)".
std::string TreatyDescription(std::uint32_t word);

struct TreatyShares {
    int soldierPercent = 0;
    int cruiserPercent = 0;
};
// The shares a type carries by default (a custom treaty has none of its own).
TreatyShares DefaultShares(int type);

// A word holding `type` for `days` with the type's default shares.
std::uint32_t TreatyWordFor(int type, int days, int action);

// The word `of` holds for the empire in `otherSlot`; 0 for a slot outside
// the galaxy.
std::uint32_t TreatyWordWith(const Empire& of, int otherSlot);

} // namespace qel
