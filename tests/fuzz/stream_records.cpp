// Stream files as they are found on disk: any bytes read as a stream of
// the game's stored classes without fault, damaged records skipped, and a
// sweep that keeps every object writes a file that reads back as the same
// objects, field for field, and a lookup by empire through the stream's
// index finds exactly the objects of a full read that wait for it.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "covert/covert_events.h"
#include "economy/bank_investment.h"
#include "fuzz_support.h"
#include "messages/message_classes.h"
#include "platform/error_sink.h"
#include "storage/stream_file.h"
#include "trading/trading_fleet.h"

namespace {

constexpr const char* kBase = "Data/Fuzz";

// An object as its class name and its plain persistent fields (the
// sealed record differs from write to write: every seal takes a fresh key).
struct Plain {
    std::string className;
    std::vector<std::uint8_t> data;
    friend bool operator==(const Plain&, const Plain&) = default;
};
using Records = std::vector<Plain>;

Plain PlainOf(const qel::StoredObject& object)
{
    Plain plain{std::string(object.ClassName()), {}};
    plain.data.resize(static_cast<std::size_t>(std::max(object.DataSize(), 0)));
    object.EncodeData(plain.data);
    return plain;
}

// Every object of the stream, plain; the sweep writes each one back.
Records Sweep()
{
    Records seen;
    qel::StreamFile sweep;
    sweep.Open(kBase);
    while (auto object = sweep.ReadNext()) {
        seen.push_back(PlainOf(*object));
        sweep.Write(*object);
    }
    (void)sweep.Close();
    return seen;
}

// The objects of the stream that wait for `slot`, as a full read finds them.
Records WaitingFor(int slot)
{
    Records found;
    qel::StreamReader in;
    if (!in.Open(kBase))
        return found;
    while (auto object = in.ReadNext())
        if ((object->Audience() >> slot) & 1u)
            found.push_back(PlainOf(*object));
    return found;
}

Records LookedUpFor(int slot)
{
    Records found;
    (void)qel::ReadObjectsFor(kBase, slot, [&](const qel::StoredObject& object) {
        if ((object.Audience() >> slot) & 1u)
            found.push_back(PlainOf(object));
    });
    return found;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qel::fuzz::WorkInScratchDirectory();
    if (::mkdir("Data", 0755) != 0)
        std::abort();
    qel::SetErrorSink([](std::string_view) {});
    qel::RegisterMessageClasses();
    qel::RegisterCovertEventClasses();
    qel::RegisterBankClasses();
    qel::RegisterTradingClasses();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::ofstream(std::string(kBase) + ".II", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    std::remove((std::string(kBase) + ".IX").c_str());
    for (int slot : {0, 7, 24})
        if (LookedUpFor(slot) != WaitingFor(slot))
            std::abort();
    const Records first = Sweep();
    if (Sweep() != first)
        std::abort();
    for (int slot : {0, 7, 24})
        if (LookedUpFor(slot) != WaitingFor(slot))
            std::abort();
    return 0;
}
