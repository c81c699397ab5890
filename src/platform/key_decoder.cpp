/*
 * Collects terminal bytes one at a time and queues finished keys for TakeKey in the order they
 * were recognised. Feed holds an escape and what follows it in sequence_ until Complete sees the
 * end, and Finish then looks the sequence up. An escape alone, or with just "[" or "O" after it,
 * is still ambiguous, so Tick has to be called as time passes to settle it; DueMs tells how long
 * that will take.
 */
#include "platform/key_decoder.h"

#include <string_view>

namespace qel {

namespace {

constexpr int kEscape = 27;

struct Sequence {
    std::string_view text;  // after the escape
    int scanCode;
};

// The sequences of the common terminals (xterm, the Linux console, VT220).
constexpr Sequence kSequences[] = {
    {"[A", 72},    {"[B", 80},    {"[C", 77},    {"[D", 75},    {"OA", 72},    {"OB", 80},
    {"OC", 77},    {"OD", 75},    {"[H", 71},    {"[F", 79},    {"OH", 71},    {"OF", 79},
    {"[1~", 71},   {"[7~", 71},   {"[4~", 79},   {"[8~", 79},   {"[5~", 73},   {"[6~", 81},
    {"[2~", 82},   {"[3~", 83},   {"OP", 59},    {"OQ", 60},    {"OR", 61},    {"OS", 62},
    {"[11~", 59},  {"[12~", 60},  {"[13~", 61},  {"[14~", 62},  {"[15~", 63},  {"[17~", 64},
    {"[18~", 65},  {"[19~", 66},  {"[20~", 67},  {"[21~", 68},  {"[[A", 59},   {"[[B", 60},
    {"[[C", 61},   {"[[D", 62},   {"[[E", 63},   {"[1;3P", 104}, {"[1;3Q", 105}, {"[1;3R", 106},
    {"[1;3S", 107}, {"[14;3~", 107},
};

// The index plus 16 is the scan code, so the zeros fill the codes between the letter rows: Q is at
// 0 and gives 16, A at 14 gives 30, Z at 28 gives 44.
constexpr char kLetterRows[] = "QWERTYUIOP\0\0\0\0ASDFGHJKL\0\0\0\0\0ZXCVBNM";

// A sequence is complete at a letter or "~" after "[" or "O" and its
// parameters; "[[" takes one more letter.
bool Complete(std::string_view s)
{
    if (s.size() < 2)
        return false;
    if (s == "[[")
        return false;
    char last = s.back();
    // "O" takes exactly one more byte, whatever it is.
    if (s.size() == 2 && s[0] == 'O')
        return true;
    if (s.size() == 3 && s[0] == '[' && s[1] == '[')
        return true;
    return (last >= 'A' && last <= 'Z') || (last >= 'a' && last <= 'z') || last == '~';
}

} // namespace

int AltScanCode(char letter)
{
    char upper = (letter >= 'a' && letter <= 'z') ? static_cast<char>(letter - 'a' + 'A') : letter;
    // Turning other bytes away here keeps a zero byte from matching the filler in the table.
    if (upper < 'A' || upper > 'Z')
        return 0;
    for (int i = 0; i < static_cast<int>(sizeof kLetterRows) - 1; ++i)
        if (kLetterRows[i] == upper)
            return 16 + i;
    return 0;
}

int KeyDecoder::TakeKey()
{
    if (keys_.empty())
        return 0;
    int key = keys_.front();
    keys_.pop_front();
    return key;
}

void KeyDecoder::Finish()
{
    std::string_view body(sequence_);
    body.remove_prefix(1);
    for (const Sequence& s : kSequences) {
        if (s.text == body) {
            Emit(s.scanCode * 256);
            break;
        }
    }
    // A sequence nobody knows is dropped rather than typed as letters.
    sequence_.clear();
}

void KeyDecoder::Feed(unsigned char byte, std::int64_t nowMs)
{
    if (sequence_.empty()) {
        if (byte == kEscape) {
            sequence_ = static_cast<char>(byte);
            escapeAt_ = nowMs;
        } else {
            Emit(byte);
        }
        return;
    }
    if (sequence_.size() == 1) {
        if (byte == '[' || byte == 'O') {
            sequence_ += static_cast<char>(byte);
            return;
        }
        // Cleared before the byte is handled, so that the nested Feed starts afresh: a second
        // escape opens a new sequence with its own time. With Decode, "x" becomes 45 * 256 = 11520
        // instead.
        sequence_.clear();
        if (int alt = alt_ == AltKeys::Decode ? AltScanCode(static_cast<char>(byte)) : 0) {
            Emit(alt * 256);
            return;
        }
        Emit(kEscape);
        Feed(byte, nowMs);
        return;
    }
    sequence_ += static_cast<char>(byte);
    std::string_view body(sequence_);
    body.remove_prefix(1);
    // The limit counts the escape, so an unfinished run is given up at nine bytes; the longest one
    // in the table has seven.
    if (Complete(body) || sequence_.size() > 8)
        Finish();
}

std::int64_t KeyDecoder::DueMs(std::int64_t nowMs) const
{
    if (sequence_.empty() || sequence_.size() > 2)
        return -1;
    // The wait runs from the escape itself; a "[" or "O" after it does not extend it.
    std::int64_t left = escapeAt_ + escapeWaitMs_ - nowMs;
    return left > 0 ? left : 0;
}

void KeyDecoder::Tick(std::int64_t nowMs)
{
    if (DueMs(nowMs) != 0)
        return;
    // Nothing followed: a lone Escape, or Alt with "O", or Escape and "[".
    std::string started = sequence_;
    sequence_.clear();
    if (started.size() == 1) {
        Emit(kEscape);
    } else if (started[1] == 'O' && alt_ == AltKeys::Decode) {
        Emit(AltScanCode('O') * 256);
    } else {
        Emit(kEscape);
        Emit(started[1]);
    }
}

} // namespace qel
