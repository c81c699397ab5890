#include "terminal/random.h"

namespace qel {

std::int32_t Random::Draw()
{
    state_ = state_ * 22'695'477u + 1u;
    return static_cast<std::int32_t>(state_ & 0x7FFF'FFFFu);
}

std::int32_t Random::Below(std::int32_t n)
{
    // Always take the draw, so that a formula's later draws stay in step
    // even when a bound comes out as zero.
    std::int32_t draw = Draw();
    return n > 0 ? draw % n : 0;
}

Random& GameRandom()
{
    static Random random;
    return random;
}

void SeedRandom(std::uint32_t seed) { GameRandom().Seed(seed); }

std::int32_t RandomDraw() { return GameRandom().Draw(); }

std::int32_t Rnd(std::int32_t n) { return GameRandom().Below(n); }

} // namespace qel
