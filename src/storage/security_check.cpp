#include "storage/security_check.h"

#include <algorithm>
#include <random>

#include "storage/record_bytes.h"

namespace qel {

namespace {

// The scrambler's fixed constants. Files written under other values cannot
// be read back, so they never change.
constexpr int kKeyRotation = 3;
constexpr std::uint8_t kCounterStep = 0x3D;

std::uint8_t RotateLeft8(std::uint8_t value, int bits)
{
    return static_cast<std::uint8_t>((value << bits) | (value >> (8 - bits)));
}

std::uint16_t RotateRight16(std::uint16_t value)
{
    return static_cast<std::uint16_t>((value >> 1) | (value << 15));
}

const std::array<std::uint32_t, 256>& CrcTable()
{
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

enum class Direction { Scramble, Unscramble };

// One recurrence serves both directions; the key always advances from the
// plain byte.
std::array<std::uint8_t, 8> RunScrambler(std::span<std::uint8_t> bytes,
                                         std::array<std::uint8_t, 8> key, Direction direction)
{
    std::uint8_t counter = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        std::uint8_t& k = key[i % 8];
        std::uint8_t stored = static_cast<std::uint8_t>(bytes[i] ^ k);
        std::uint8_t plain = direction == Direction::Scramble ? bytes[i] : stored;
        bytes[i] = stored;
        k = static_cast<std::uint8_t>(RotateLeft8(k, kKeyRotation) ^ counter ^ plain);
        counter = static_cast<std::uint8_t>(counter + kCounterStep);
    }
    return key;
}

// Key bytes come from a generator of their own, so that sealing never
// disturbs the game's seeded random sequence.
std::array<std::uint8_t, 8> FreshKey()
{
    static std::mt19937_64 generator{std::random_device{}()};
    std::uint64_t bits = generator();
    std::array<std::uint8_t, 8> key{};
    for (std::size_t i = 0; i < key.size(); ++i)
        key[i] = static_cast<std::uint8_t>(bits >> (8 * i));
    return key;
}

} // namespace

std::uint32_t SumWord(std::span<const std::uint8_t> bytes)
{
    std::uint32_t total = 0;
    std::uint32_t sumOfTotals = 0;
    std::uint16_t rotating = 0;
    for (std::uint8_t b : bytes) {
        rotating = RotateRight16(static_cast<std::uint16_t>(rotating ^ b));
        total += b;
        sumOfTotals += total;
    }
    return sumOfTotals | (static_cast<std::uint32_t>(rotating) << 16);
}

std::uint32_t CrcWord(std::span<const std::uint8_t> bytes)
{
    const auto& table = CrcTable();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::uint8_t b : bytes)
        crc = table[(crc ^ b) & 0xFFu] ^ (crc >> 8);
    return crc;
}

bool SecurityCheck::IsEmpty() const { return *this == SecurityCheck{}; }

void SecurityCheck::Encode(std::uint8_t* out) const
{
    PutU32(out, 0, sum);
    PutU32(out, 4, crc);
    PutBytes(out, 8, key);
    PutBytes(out, 16, finalKey);
}

SecurityCheck SecurityCheck::Decode(const std::uint8_t* in)
{
    SecurityCheck block;
    block.sum = GetU32(in, 0);
    block.crc = GetU32(in, 4);
    GetBytes(in, 8, block.key);
    GetBytes(in, 16, block.finalKey);
    return block;
}

SecurityCheck SecurityCheck::Seal(std::span<std::uint8_t> bytes)
{
    SecurityCheck block;
    block.sum = SumWord(bytes);
    block.crc = CrcWord(bytes);
    block.key = FreshKey();
    block.finalKey = RunScrambler(bytes, block.key, Direction::Scramble);
    return block;
}

bool SecurityCheck::Unseal(std::span<std::uint8_t> bytes, const SecurityCheck& block)
{
    return RunScrambler(bytes, block.key, Direction::Unscramble) == block.finalKey;
}

bool SecurityCheck::Verify(std::span<std::uint8_t> bytes, const SecurityCheck& block)
{
    bool keyMatches = Unseal(bytes, block);
    return keyMatches && SumWord(bytes) == block.sum && CrcWord(bytes) == block.crc;
}

} // namespace qel
