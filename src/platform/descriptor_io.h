#pragma once
// Writing a whole run of bytes to a descriptor.
#include <string_view>

namespace qel {

// Writes every byte, again after a signal and, on a descriptor left
// non-blocking, once it takes bytes again. False when the write failed
// (a dropped line, a closed pipe).
[[nodiscard]] bool WriteAllBytes(int fd, std::string_view bytes);

} // namespace qel
