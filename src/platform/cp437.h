#pragma once
// Code page 437, the PC character set the game's texts are written in, and
// its Unicode forms.
#include <string>
#include <string_view>

namespace qel {

// Code-page-437 text as UTF-8 (bytes below 128 stay as they are; the
// escape byte and other control bytes pass through).
std::string Cp437ToUtf8(std::string_view bytes);

} // namespace qel
