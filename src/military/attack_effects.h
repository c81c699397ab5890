#pragma once
// Small pieces every attack shares: kept percentages and scores and the
// question for a number of forces.
#include <cstdint>
#include <string_view>

namespace qel {

class OutputStream;

// Changes a one-byte percentage, kept within 0-100.
void ClampPercent(std::int8_t& percent, std::int64_t change);
// Changes a score, kept within 0 and the 32-bit range.
void ClampScore(std::int32_t& score, std::int64_t change);
// Adds to a stock without passing the 32-bit range.
void AddToStock(std::int32_t& stock, std::int64_t amount);

// The question, "[" max "]" in the bracket and number colours and two
// blanks; then a number from 0 to `max`, Enter taking `max`.
std::int32_t AskForces(OutputStream& out, std::string_view question, std::int32_t max);

} // namespace qel
