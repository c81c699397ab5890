#pragma once
// Code page 437, the PC character set the game's texts are written in, and
// its Unicode forms.
#include <string>
#include <string_view>

namespace qel {

// Code-page-437 text as UTF-8 (bytes below 128 stay as they are; the
// escape byte and other control bytes pass through).
std::string Cp437ToUtf8(std::string_view bytes);

// UTF-8 as code page 437, fed a byte at a time so that a character split
// between two reads still arrives whole. Bytes below 128 stay as they are;
// a character code page 437 lacks, a malformed or overlong sequence each
// become one "?".
class Utf8ToCp437Decoder {
public:
    // Appends what the byte completes (nothing while a sequence is open).
    void Feed(unsigned char byte, std::string& out);
    bool InSequence() const { return need_ != 0; }

private:
    int need_ = 0;
    char32_t codePoint_ = 0;
    char32_t lowest_ = 0;
};

// A whole text at once; an unfinished last sequence is one "?".
std::string Utf8ToCp437(std::string_view text);

} // namespace qel
