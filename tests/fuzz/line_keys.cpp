// What a caller's terminal sends, at any times: the keys are characters or
// scan codes times 256, the NUL or LF that comes with a CR never becomes a
// key, and a lone escape is settled once its wait is over.
// The input is pairs of a byte and the milliseconds that pass before it.
#include <cstdlib>

#include "platform/line_keys.h"

namespace {

void TakeKeys(qel::LineKeys& keys)
{
    while (keys.HasKey()) {
        int key = keys.TakeKey();
        if (key < 0 || key > 0xFFFF || (key > 0xFF && key % 256 != 0))
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    qel::LineKeys keys;
    std::int64_t now = 0;
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        now += data[i + 1];
        if (keys.DueMs(now) < -1)
            std::abort();
        keys.Tick(now);
        TakeKeys(keys);
        // The NUL or LF that comes straight after a CR is part of its Enter.
        const bool afterCr = i >= 2 && data[i - 2] == '\r';
        keys.Feed(data[i], now);
        if (afterCr && (data[i] == 0 || data[i] == '\n') && keys.HasKey())
            std::abort();
        TakeKeys(keys);
    }
    keys.Tick(now + qel::LineKeys::kEscapeWaitMs);
    TakeKeys(keys);
    if (keys.DueMs(now + qel::LineKeys::kEscapeWaitMs) == 0)
        std::abort();  // a lone escape left unsettled after its wait
    return 0;
}
