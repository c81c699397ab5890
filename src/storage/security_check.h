#pragma once
// The data security check: a 24-byte block that guards one byte range with
// two checksums and scrambles the range with a random eight-byte key.
//
// Layout of the block: sum word (4), CRC word (4), scramble key (8), final
// key state (8). A block of zero bytes is the empty block, the state before
// anything was sealed.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace qel {

// The two checksums of the last byte range it was asked about. A sweep
// checks the same class name in every header and writes most records back
// as it read them; the memo sums such a range once.
class ChecksumMemo {
public:
    struct Sums {
        std::uint32_t sum = 0;
        std::uint32_t crc = 0;
    };
    Sums Of(std::span<const std::uint8_t> bytes);

private:
    std::vector<std::uint8_t> bytes_;
    Sums sums_;
    bool known_ = false;
};

struct SecurityCheck {
    static constexpr std::size_t kSize = 24;

    std::uint32_t sum = 0;
    std::uint32_t crc = 0;
    std::array<std::uint8_t, 8> key{};
    std::array<std::uint8_t, 8> finalKey{};

    bool IsEmpty() const;
    friend bool operator==(const SecurityCheck&, const SecurityCheck&) = default;

    void Encode(std::uint8_t* out) const;  // writes kSize bytes
    static SecurityCheck Decode(const std::uint8_t* in);

    // Checksums the plain bytes, scrambles them in place under a fresh
    // random key and returns the block that undoes it.
    static SecurityCheck Seal(std::span<std::uint8_t> bytes, ChecksumMemo* memo = nullptr);
    // Unscrambles in place; true when the key ends as the block says.
    [[nodiscard]] static bool Unseal(std::span<std::uint8_t> bytes, const SecurityCheck& block);
    // Unseal, and true only if both checksums of the result match too.
    [[nodiscard]] static bool Verify(std::span<std::uint8_t> bytes, const SecurityCheck& block,
                                     ChecksumMemo* memo = nullptr);
};

// The two checksums of a plain byte range.
std::uint32_t SumWord(std::span<const std::uint8_t> bytes);
std::uint32_t CrcWord(std::span<const std::uint8_t> bytes);

} // namespace qel
