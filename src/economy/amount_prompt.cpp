/*
 * Writes the coloured brackets that follow a question and reads a number kept within limits. The
 * writers return the stream in NormalColor, so callers can go on writing to it.
 */
#include "economy/amount_prompt.h"

#include <algorithm>

#include "terminal/caller.h"
#include "terminal/key_input.h"
#include "terminal/output_colors.h"
#include "terminal/output_stream.h"
#include "terminal/prompts.h"

namespace qel {

OutputStream& WriteMax(OutputStream& out, std::int64_t max)
{
    return out << BracketColor() << "[" << BoldColor() << "MAX=" << NumberColor() << max << BracketColor() << "]"
               << NormalColor;
}

OutputStream& WriteSuggestionAndMax(OutputStream& out, std::int64_t suggestion, std::string_view separator,
                                    std::int64_t max)
{
    return out << BracketColor() << "[" << NumberColor() << suggestion << BracketColor() << separator << BoldColor()
               << "MAX=" << NumberColor() << max << BracketColor() << "]" << NormalColor;
}

OutputStream& WriteDefault(OutputStream& out, std::int64_t value, std::string_view suffix)
{
    return out << BracketColor() << "[" << NumberColor() << value << suffix << BracketColor() << "]" << NormalColor;
}

OutputStream& WriteChoiceLetter(OutputStream& out, char letter)
{
    return out << BracketColor() << "[" << BoldColor() << letter << BracketColor() << "]" << NormalColor;
}

std::int64_t ReadAmount(std::int64_t max, std::int64_t defaultValue)
{
    // Must precede the clamp, whose upper bound may not lie below its lower one. With max -5 and
    // default 10, both become 0.
    max = std::max<std::int64_t>(max, 0);
    defaultValue = std::clamp<std::int64_t>(defaultValue, 0, max);
    KeyInput& keys = Keys();
    // The key input holds the default and maximum, so both are set before ReadNumber runs.
    keys.SetDefaultNumber(defaultValue);
    keys.SetMaxNumber(max);
    const std::int64_t answer = ReadNumber(max);
    // A negative answer selects the default; a larger one is cut to max.
    return answer < 0 ? defaultValue : std::min(answer, max);
}

} // namespace qel
