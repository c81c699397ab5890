/*
 * Writes highlighted values and the separator line in the shared colours; each function returns
 * the stream so that callers can go on writing.
 */
#include "empire/report_text.h"

#include "terminal/output_colors.h"
#include "terminal/output_stream.h"

namespace qel {

OutputStream& Highlight(OutputStream& out, std::int64_t value)
{
    return out << NumberColor() << value << NormalColor;
}

OutputStream& Highlight(OutputStream& out, std::string_view text)
{
    return out << NumberColor() << text << NormalColor;
}

OutputStream& SeparatorLine(OutputStream& out) { return out.Rule(kRuleWidth, ColorPair{8}); }

} // namespace qel
