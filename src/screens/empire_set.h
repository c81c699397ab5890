#pragma once
// A set of empire slots: 25 bits in one 32-bit word, bit i for slot i. The
// same word is stored in empire records and passed between the choosers,
// the attack rules and the covert operations.
#include <cstdint>
#include <initializer_list>

namespace qel {

inline constexpr int kEmpireSetSlots = 25;

class EmpireSet {
public:
    constexpr EmpireSet() = default;
    constexpr explicit EmpireSet(std::uint32_t word) : word_(word) {}

    static constexpr EmpireSet Of(std::initializer_list<int> slots)
    {
        EmpireSet set;
        for (int slot : slots)
            set.Add(slot);
        return set;
    }

    // Slots outside 0-24 are never members and cannot be added.
    constexpr bool Has(int slot) const { return Valid(slot) && (word_ & Bit(slot)) != 0; }
    constexpr void Add(int slot)
    {
        if (Valid(slot))
            word_ |= Bit(slot);
    }
    constexpr void Remove(int slot)
    {
        if (Valid(slot))
            word_ &= ~Bit(slot);
    }
    constexpr void Clear() { word_ = 0; }
    constexpr bool Empty() const { return word_ == 0; }
    constexpr std::uint32_t Word() const { return word_; }

    constexpr int Count() const
    {
        int count = 0;
        for (int slot = 0; slot < kEmpireSetSlots; ++slot)
            count += Has(slot) ? 1 : 0;
        return count;
    }

    friend constexpr bool operator==(EmpireSet, EmpireSet) = default;

private:
    static constexpr bool Valid(int slot) { return slot >= 0 && slot < kEmpireSetSlots; }
    static constexpr std::uint32_t Bit(int slot) { return std::uint32_t{1} << slot; }

    std::uint32_t word_ = 0;
};

// The letter of a slot ("A" for slot 0) and the slot of a letter in either
// case (-1 for anything that names no slot, "Z" included).
constexpr char SlotLetter(int slot) { return static_cast<char>('A' + slot); }
constexpr int LetterSlot(char letter)
{
    if (letter >= 'a' && letter <= 'z')
        letter = static_cast<char>(letter - 'a' + 'A');
    const int slot = letter - 'A';
    return slot >= 0 && slot < kEmpireSetSlots ? slot : -1;
}

} // namespace qel
