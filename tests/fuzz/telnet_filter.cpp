// The telnet protocol on a caller's socket: any bytes from the far side
// give the same keys and the same answers however the reads split them.
// The first byte picks where the reads split; the rest is what arrived.
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "platform/telnet_filter.h"

namespace {

struct Fed {
    std::string keys;
    std::string replies;
};

Fed FeedInPieces(std::string_view bytes, std::size_t piece)
{
    qel::TelnetFilter filter;
    Fed fed;
    for (std::size_t at = 0; at < bytes.size(); at += piece)
        filter.Feed(bytes.substr(at, piece), fed.keys, fed.replies);
    return fed;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::size_t piece = 1 + data[0] % 16;
    std::string_view bytes = qel::fuzz::AsText(data + 1, size - 1);
    const Fed whole = FeedInPieces(bytes, bytes.size() + 1);
    const Fed pieces = FeedInPieces(bytes, piece);
    if (pieces.keys != whole.keys || pieces.replies != whole.replies)
        std::abort();
    return 0;
}
