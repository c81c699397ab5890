// The local keyboard's bytes as the terminal sends them: any bytes at any
// times decode to PC key codes (a character, or a scan code times 256). The
// input is pairs of a byte and the milliseconds that pass before it.
#include <cstdlib>

#include "platform/key_decoder.h"

namespace {

void TakeKeys(qel::KeyDecoder& decoder)
{
    while (decoder.HasKey()) {
        int key = decoder.TakeKey();
        if (key < 0 || key > 0xFFFF || (key > 0xFF && key % 256 != 0))
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    qel::KeyDecoder decoder;
    std::int64_t now = 0;
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        now += data[i + 1];
        decoder.Tick(now);
        decoder.Feed(data[i], now);
        TakeKeys(decoder);
    }
    decoder.Tick(now + qel::KeyDecoder::kEscapeWaitMs);
    TakeKeys(decoder);
    return 0;
}
