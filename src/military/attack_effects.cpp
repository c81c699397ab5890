/*
 * Applies changes to percentages, scores and stocks without wrapping, and asks the ruler for a
 * number of forces.
 */
#include "military/attack_effects.h"

#include <algorithm>

#include "economy/amount_prompt.h"
#include "terminal/output_stream.h"

namespace qel {

void ClampPercent(std::int8_t& percent, std::int64_t change)
{
    // Summed in 64 bits and clamped before narrowing: 90 plus 60 becomes 100, where a plain
    // one-byte result would wrap to -106.
    percent = static_cast<std::int8_t>(std::clamp<std::int64_t>(percent + change, 0, 100));
}

void ClampScore(std::int32_t& score, std::int64_t change)
{
    score = static_cast<std::int32_t>(std::clamp<std::int64_t>(score + change, 0, INT32_MAX));
}

void AddToStock(std::int32_t& stock, std::int64_t amount)
{
    // Unlike a score, a stock may go below zero here.
    stock = static_cast<std::int32_t>(std::clamp<std::int64_t>(stock + amount, INT32_MIN, INT32_MAX));
}

std::int32_t AskForces(OutputStream& out, std::string_view question, std::int32_t max)
{
    out << NormalColor << question << ColorPair(9) << "[" << ColorPair(11) << max << ColorPair(9) << "]"
        << NormalColor << "  ";
    return static_cast<std::int32_t>(ReadAmount(max, max));
}

} // namespace qel
