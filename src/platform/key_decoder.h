#pragma once
// Turns the escape sequences a terminal sends for its keys into the PC key
// codes the game expects: a character, or for an extended key its scan code
// times 256. Pure code: it is fed bytes and the time, and hands out keys.
#include <cstdint>
#include <deque>
#include <string>

namespace qel {

// Whether escape and a letter is Alt and the letter (the local keyboard)
// or the Escape key and then the letter (a caller, who has no Alt keys).
enum class AltKeys { Decode, Separate };

class KeyDecoder {
public:
    // How long a lone escape waits for the rest of a sequence.
    static constexpr std::int64_t kEscapeWaitMs = 50;

    explicit KeyDecoder(std::int64_t escapeWaitMs = kEscapeWaitMs, AltKeys alt = AltKeys::Decode)
        : escapeWaitMs_(escapeWaitMs), alt_(alt)
    {
    }

    void Feed(unsigned char byte, std::int64_t nowMs);
    // A lone escape becomes the Escape key once the wait is over.
    void Tick(std::int64_t nowMs);

    bool HasKey() const { return !keys_.empty(); }
    // 0 when there is none.
    int TakeKey();
    bool InSequence() const { return !sequence_.empty(); }
    // Milliseconds until Tick settles an escape that is waiting; -1 when
    // none is.
    std::int64_t DueMs(std::int64_t nowMs) const;

private:
    void Finish();
    void Emit(int key) { keys_.push_back(key); }

    std::int64_t escapeWaitMs_;
    AltKeys alt_;
    std::string sequence_;
    std::int64_t escapeAt_ = 0;
    std::deque<int> keys_;
};

// The PC scan code of Alt and a letter (either case); 0 for other bytes.
int AltScanCode(char letter);

} // namespace qel
