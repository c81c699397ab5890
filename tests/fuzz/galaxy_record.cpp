// The galaxy record as it is read from its file.
#include "storage/galaxy/galaxy_record.h"
#include "record_round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return qel::fuzz::RoundTrip<qel::GalaxyRecord>(data, size);
}
