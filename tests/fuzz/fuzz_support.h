#pragma once
// Shared by the fuzz targets: the input as text, and a scratch directory
// for the targets whose parser reads a file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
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
// for the rest of the run. A run that ends normally removes it; after a
// crash it is left for a look (it holds only the last input).
inline void WorkInScratchDirectory()
{
    static std::string scratch;
    const char* base = std::getenv("TMPDIR");
    scratch = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/qel-fuzz-XXXXXX";
    const char* made = ::mkdtemp(scratch.data());
    if (made == nullptr || ::chdir(made) != 0)
        std::abort();
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(scratch, ignored);
    });
}

} // namespace qel::fuzz
