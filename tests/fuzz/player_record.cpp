// The player record as it is read from its file.
#include "record_round_trip.h"
#include "storage/galaxy/player.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A decoded record carries its number, and a numbered record writes
    // itself back as it goes; these are never stored.
    return qel::fuzz::RoundTrip<qel::Player>(data, size, [](qel::Player& player) { player.SetNumber(-1); });
}
