#pragma once
// The game's one random source: a 32-bit state s; each draw sets
// s = s * 22,695,477 + 1 (mod 2^32) and yields s with its top bit cleared.
#include <cstdint>

namespace qel {

class Random {
public:
    explicit Random(std::uint32_t seed = 1) : state_(seed) {}
    void Seed(std::uint32_t seed) { state_ = seed; }
    std::uint32_t State() const { return state_; }
    // 0 to 2,147,483,647.
    std::int32_t Draw();
    // One draw modulo n: 0 to n - 1; 0 when n is not positive.
    std::int32_t Below(std::int32_t n);

private:
    std::uint32_t state_;
};

// The seed whose next draw is `draw` (0 to 2,147,483,647): the step run
// backwards, by the multiplier's inverse modulo 2^32. A test that sets the
// source with it chooses exactly what its first rnd(n) yields.
constexpr std::uint32_t SeedForNextDraw(std::int32_t draw)
{
    constexpr std::uint32_t kInverse = 690'295'837u; // 22,695,477 * it = 1 mod 2^32
    return (static_cast<std::uint32_t>(draw) - 1u) * kInverse;
}

// The process-wide generator.
Random& GameRandom();
void SeedRandom(std::uint32_t seed);
std::int32_t RandomDraw();
// rnd(n) of the game's formulas: a fresh draw modulo n.
std::int32_t Rnd(std::int32_t n);

} // namespace qel
