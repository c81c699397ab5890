// Text and screen files with their colour codes, shown to a caller: any
// file is shown without fault, on the caller's line and on the local
// screen that mirrors it. The first byte picks the caller's terminal (bit
// 0 colour, bit 1 the IBM set, bit 2 word wrapping); the rest is the file.
#include <fstream>

#include "fuzz_support.h"
#include "terminal/test_caller.h"
#include "terminal/text_file.h"

namespace {

void WriteScreenFile(const char* name, std::string_view text)
{
    std::ofstream(name, std::ios::binary | std::ios::trunc).write(text.data(), static_cast<std::streamsize>(text.size()));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qel::fuzz::WorkInScratchDirectory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::uint8_t choice = data[0];
    std::string_view text = qel::fuzz::AsText(data + 1, size - 1);
    // The same bytes in every form, so whichever the terminal picks is read.
    for (const char* name : {"Fuzz.ANS", "Fuzz.MSG", "Fuzz.TXT"})
        WriteScreenFile(name, text);

    qel::test::CallerOptions options;
    options.ansi = (choice & 1) != 0;
    options.ibm = (choice & 2) != 0;
    qel::test::ScriptedCaller caller(options);
    try {
        (void)qel::ShowScreen("Fuzz", "", (choice & 4) != 0 ? qel::Wrapping::Keep : qel::Wrapping::Off);
        qel::Caller() << qel::ColorPair(7);
        qel::WriteColorCoded(qel::Caller(), text);
    } catch (const qel::test::ProgramEnded&) {
        // A screen may not end the visit; a test of the terminal would have
        // been told otherwise.
        std::abort();
    }
    return 0;
}
