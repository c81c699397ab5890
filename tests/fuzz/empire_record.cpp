// The empire record as it is read from its file.
#include "empire/empire.h"
#include "record_round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return qel::fuzz::RoundTrip<qel::Empire>(data, size);
}
