/*
 * Packs a treaty into one 32-bit word and back, and supplies each type's name and default shares
 * from a table. Days take bits 0-7, the type 8-12, the action 13-17, cruisers 18-24 and soldiers
 * 25-31, so Word must agree with the field readers FromWord uses.
 */
#include "diplomacy/treaty_word.h"

#include <array>

namespace qel {

namespace {

struct TypeInfo {
    std::string_view name;
    TreatyShares shares;
};

// The position is the type number kept in stored words, so rows must not be reordered. Shares are
// soldiers first, then cruisers.
constexpr std::array<TypeInfo, 8> kTypes{{
    {"No Relations", {0, 0}},
    {"Neutrality/Peace Treaty", {0, 0}},
    {"Free Trade Agreement", {0, 0}},
    {"Minor Alliance Pact", {20, 20}},
    {"Armed Defense Pact", {60, 0}},
    {"Cruiser Protection Plan", {0, 60}},
    {"Total Defense Pact", {40, 40}},
    {"Custom Treaty", {0, 0}},
}};

bool KnownType(int type) { return type >= 0 && type < static_cast<int>(kTypes.size()); }

std::uint32_t Field(int value, std::uint32_t mask, int shift)
{
    // The mask keeps an oversized value out of the neighboring fields, but it wraps: 300 days
    // would be stored as 44.
    return (static_cast<std::uint32_t>(value) & mask) << shift;
}

} // namespace

Treaty Treaty::FromWord(std::uint32_t word)
{
    return Treaty{TreatyTimeLeft(word), TreatyType(word), TreatyActionOf(word), TreatyCruiserPercent(word),
                  TreatySoldierPercent(word)};
}

std::uint32_t Treaty::Word() const
{
    // Type 3 for 20 days with no action bits and 20%/20% gives 0x28500314.
    return Field(timeLeft, 0xFFu, 0) | Field(type, 0x1Fu, 8) | Field(action, 0x1Fu, 13)
        | Field(cruiserPercent, 0x7Fu, 18) | Field(soldierPercent, 0x7Fu, 25);
}

std::string_view TreatyName(int type)
{
    return KnownType(type) ? kTypes[static_cast<std::size_t>(type)].name : "#<unknown-treaty-type>";
}

std::string TreatyDescription(std::uint32_t word)
{
    std::string text(TreatyName(TreatyType(word)));
    // Soldiers come first, so 30% soldiers and 20% cruisers read "Custom Treaty (30%/20%)".
    if (TreatyType(word) == TreatyKind::Custom)
        text += " (" + std::to_string(TreatySoldierPercent(word)) + "%/" + std::to_string(TreatyCruiserPercent(word))
            + "%)";
    return text;
}

TreatyShares DefaultShares(int type)
{
    return KnownType(type) ? kTypes[static_cast<std::size_t>(type)].shares : TreatyShares{};
}

std::uint32_t TreatyWordFor(int type, int days, int action)
{
    const TreatyShares shares = DefaultShares(type);
    return Treaty{days, type, action, shares.cruiserPercent, shares.soldierPercent}.Word();
}

std::uint32_t TreatyWordWith(const Empire& of, int otherSlot)
{
    if (otherSlot < 0 || otherSlot >= kEmpireSlots)
        return 0;
    return of.treaties[static_cast<std::size_t>(otherSlot)];
}

} // namespace qel
