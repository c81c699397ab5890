/*
 * Prints coloured news markers, adds to stocks within the 32-bit range, shows screens with a pause
 * and draws one-in-n chances.
 */
#include "empire/event_lines.h"

#include "empire/wide_math.h"
#include "terminal/output_stream.h"
#include "terminal/prompts.h"
#include "terminal/random.h"
#include "terminal/text_file.h"

namespace qel {

namespace {

// 254 is beyond a signed char, hence the cast.
constexpr char kMarker = static_cast<char>(254);

// Returns the stream so the caller can continue the line.
OutputStream& Marker(OutputStream& out, int color)
{
    return out << ColorPair(color) << kMarker << ' ' << NormalColor;
}

} // namespace

OutputStream& BadMarker(OutputStream& out) { return Marker(out, 1); }
OutputStream& GoodMarker(OutputStream& out) { return Marker(out, 2); }

void Gain(std::int32_t& stock, std::int64_t amount) { stock = Clamp32(Add(stock, amount)); }

void OfferScreen(std::string_view name)
{
    if (ShowScreen(name))
        Pause();
}

bool OneIn(int n) { return Rnd(n) == 0; }

} // namespace qel
