#pragma once
// The small pieces of the economy's questions: bracketed limits and
// defaults after a question, the choice letters of a choice line, and
// reading an amount within limits.
#include <cstdint>
#include <string_view>

namespace qel {

class OutputStream;

// "[MAX=" max "]": the brackets in the bracket colour, "MAX=" in the bold
// colour, the number in the number colour; NormalColor after.
OutputStream& WriteMax(OutputStream& out, std::int64_t max);
// "[" suggestion separator "MAX=" max "]", as WriteMax.
OutputStream& WriteSuggestionAndMax(OutputStream& out, std::int64_t suggestion, std::string_view separator,
                                    std::int64_t max);
// "[" value suffix "]": a default shown without a limit ("[23%]").
OutputStream& WriteDefault(OutputStream& out, std::int64_t value, std::string_view suffix = {});
// "[" letter "]" of a choice line, the letter in the bold colour.
OutputStream& WriteChoiceLetter(OutputStream& out, char letter);

// A number from 0 to `max` (a negative max counts as 0); Enter answers
// `defaultValue`, which is kept within the same range.
std::int64_t ReadAmount(std::int64_t max, std::int64_t defaultValue = 0);

} // namespace qel
