#pragma once
// Any line speed, not only the table's: Linux takes an exact rate through
// termios2 and BOTHER. Kept apart because the kernel's termios structures
// cannot share a file with the C library's.
namespace qel {

// Sets input and output speed of the terminal `fd` to `baud`; false when
// the device refuses.
[[nodiscard]] bool SetExactLineSpeed(int fd, int baud);
// The output speed the device reports; -1 when it cannot be read.
int ExactLineSpeed(int fd);

} // namespace qel
