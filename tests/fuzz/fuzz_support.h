#pragma once
// Shared by the fuzz targets: the input as text, and a scratch directory
// for the targets whose parser reads a file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace qel::fuzz {

inline std::string_view AsText(const std::uint8_t* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

// The part of `text` before the first NUL, and what follows it; targets
// that take two inputs split theirs this way.
inline std::pair<std::string_view, std::string_view> SplitAtNul(std::string_view text)
{
    std::size_t nul = text.find('\0');
    if (nul == std::string_view::npos)
        return {text, {}};
    return {text.substr(0, nul), text.substr(nul + 1)};
}

// Makes a fresh directory under the temporary directory and works in it
// for the rest of the run. The directory is left behind for a look after
// a crash; it holds only the last input.
inline void WorkInScratchDirectory()
{
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/qel-fuzz-XXXXXX";
    const char* made = ::mkdtemp(pattern.data());
    if (made == nullptr || ::chdir(made) != 0)
        std::abort();
}

} // namespace qel::fuzz
