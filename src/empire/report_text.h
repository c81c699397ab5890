#pragma once
// The look of the economy's report lines: values stand out in the number
// colour and the text after them goes back to NormalColor.
#include <cstdint>
#include <string_view>

namespace qel {

class OutputStream;

// `value` with thousands separators in the number colour, then NormalColor.
OutputStream& Highlight(OutputStream& out, std::int64_t value);
// `text` in the number colour, then NormalColor.
OutputStream& Highlight(OutputStream& out, std::string_view text);

// The separator line that frames the population report.
inline constexpr int kRuleWidth = 75;
OutputStream& SeparatorLine(OutputStream& out);

} // namespace qel
