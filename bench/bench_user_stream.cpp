// The caller stream's text path: translation hook off, word wrapping at 79
// columns, line counting and the fan-out to the local console and a line
// that takes every byte and drops it.
#include <benchmark/benchmark.h>

#include <string>

#include "terminal/caller.h"
#include "terminal/user_stream.h"

namespace {

class NullLine final : public qel::CallerLine {
public:
    bool IsOpen() const override { return true; }
    bool ByteWaiting() override { return false; }
    unsigned char ReadByte() override { return 0; }
    // Accepts every write, so no timing comes from a real device. DoNotOptimize keeps the compiler
    // from dropping the work that produced the bytes.
    bool WriteBytes(std::string_view bytes) override
    {
        benchmark::DoNotOptimize(bytes.data());
        return true;
    }
    bool Carrier() override { return true; }
    void Close() override {}
};

// The 15 words repeat by index for 200 words, with a line break after every 37th (i = 36, 73 and
// so on). Such a stretch is far wider than 79 columns, so the wrapping has work to do.
std::string Paragraph()
{
    std::string text;
    const char* words[] = {"The", "empire", "of", "Quelvane", "produced", "12,345", "credits", "and",
                           "lost", "three", "cruisers", "to", "pirates", "this", "year."};
    for (int i = 0; i < 200; ++i) {
        text += words[i % 15];
        text += (i % 37 == 36) ? "\n" : " ";
    }
    return text;
}

void BM_UserStreamText(benchmark::State& state)
{
    qel::ResetTerminal();
    NullLine line;
    qel::HeadlessConsole console;
    qel::SetCallerLine(&line);
    qel::SetConsole(&console);
    qel::Terminal().port = 1;
    qel::Terminal().pageLength = 0;
    qel::UserStream& out = qel::Caller();
    const std::string text = Paragraph();
    int color = 0;
    for (auto _ : state) {
        // The color runs from 9 to 14 and round again, so each pass changes color before its text.
        out << qel::ColorPair(9 + color) << text;
        color = (color + 1) % 6;
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
    // The line and console are locals registered by address, so the terminal is reset before they
    // go out of scope.
    qel::ResetTerminal();
}
BENCHMARK(BM_UserStreamText);

} // namespace

BENCHMARK_MAIN();
