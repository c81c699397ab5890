#pragma once
// One numeric setting of a game reset: the question with its default and
// maximum in brackets, asked until the answer lies in range.
#include <cstdint>
#include <string_view>

namespace qel {

// Writes "<question>?  [<default>, MAX=<max>] " (no default part when
// `defaultAnswer` is -1).
void WriteSettingQuestion(std::string_view question, std::int64_t max, std::int64_t defaultAnswer);

// Asks until the answer is within min..max. Enter gives the default; digits
// beyond the maximum cannot be typed.
std::int64_t AskSetting(std::string_view question, std::int64_t min, std::int64_t max,
                        std::int64_t defaultAnswer);

} // namespace qel
