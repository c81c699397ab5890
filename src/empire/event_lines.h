#pragma once
// Shared pieces of the random events and the attacks: the news markers,
// gains that stay in range and the offering of a screen.
#include <cstdint>
#include <string_view>

#include "empire/empire.h"

namespace qel {

class OutputStream;

// Byte 254 and a space in colour 1 (bad news) or 2 (good news), then the
// normal colour.
OutputStream& BadMarker(OutputStream& out);
OutputStream& GoodMarker(OutputStream& out);

// Adds to one of a team's stocks without passing the 32-bit range.
void Gain(std::int32_t& stock, std::int64_t amount);

// Shows the screen and, when it was there, waits for a key.
void OfferScreen(std::string_view name);

// rnd(n) == 0.
bool OneIn(int n);

} // namespace qel
